#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/store/buyable.h"
#include "foundation/reporting/event_parameters.h"
#include "metagame/profile/daily_deals.h"

namespace velkor {

class ConfigDatabase;
class PiggyBank;
class Store;
struct OfferData;
struct StorePackData;

/// What a buy flow knows about one attempt to buy.
struct PurchaseAnalyticsCommonArgs {
    UniqueId purchaseItemId;
    std::string kind;
    std::string location;  ///< where the purchase started
    std::shared_ptr<const IBuyable> buyable;
    std::optional<DailyDeals::DailyDeal> deal;  ///< in place of the buyable
    std::shared_ptr<const Store> store;
    std::shared_ptr<const ConfigDatabase> database;
    int offerPopupCount = 0;
    int offerRecurrencesCount = 0;
};

/// Describes what is for sale, for the store's events.
namespace VelkorAnalyticsStoreParse {

EventParameters GetAnalyticsBuyableParams(const PurchaseAnalyticsCommonArgs& args);

/// An object whose one member is the price; without any for a buyable that costs nothing.
Json GetAnalyticsPriceData(const IBuyable& buyable, const Store& store, const ConfigDatabase& database);
Json GetAnalyticsPriceData(const DailyDeals::DailyDeal& deal, const ConfigDatabase& database);

/// The JSON text of what the store shows: packs, offers, daily deals and the piggy bank, each under its id.
/// Without a store every billing price reads as unknown.
std::string GetStoreContents(const std::vector<std::shared_ptr<const StorePackData>>& packs,
                             const std::vector<DailyDeals::DailyDeal>& dailyDeals,
                             const std::vector<std::shared_ptr<const OfferData>>& offers,
                             const PiggyBank& piggyBank, const Store* store, const ConfigDatabase& database);
// The four parts of the contents.
Json GetStorePackContents(const std::vector<std::shared_ptr<const StorePackData>>& packs, const Store* store,
                          const ConfigDatabase& database);
Json GetStoreOfferContents(const std::vector<std::shared_ptr<const OfferData>>& offers, const Store* store,
                           const ConfigDatabase& database);
Json GetStoreDailyDealsContents(const std::vector<DailyDeals::DailyDeal>& dailyDeals,
                                const ConfigDatabase& database);
/// Nothing without a piggy bank.
Json GetStorePiggyBankContents(const PiggyBank& piggyBank, const Store* store,
                               const ConfigDatabase& database);

}  // namespace VelkorAnalyticsStoreParse
}  // namespace velkor
