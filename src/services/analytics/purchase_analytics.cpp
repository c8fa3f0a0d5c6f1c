/*
 * Turns whatever is for sale into JSON and text for the store's events. Every price goes through
 * one of the PriceOf overloads, which reduce a buyable or a daily deal to a Price.
 * GetAnalyticsBuyableParams sends all three forms of that price, while the contents functions keep
 * only its JSON and wrap it with a name and a category. GetStoreContents then joins the four maps,
 * keyed by id, into one text. Nothing is stored between calls.
 */
#include "services/analytics/purchase_analytics.h"

#include <fmt/core.h>

#include "data/config_database.h"
#include "data/economy/offer_data.h"
#include "data/economy/store_pack_data.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/piggy_bank.h"
#include "store/store.h"

namespace velkor::VelkorAnalyticsStoreParse {
namespace {

// One price in three forms: JSON for the contents and the Price parameter, and kind and amount as
// separate texts. A default Price, with an empty object and empty texts, stands for a buyable that
// costs nothing.
struct Price {
    Json data = Json::Object();
    std::string kind;
    std::string amount;
};

// Fifty of the hard currency give {"Hard": 50}, "Hard" and "50". For a currency that is neither
// hard nor soft, the JSON falls back to the currency's id as its key while kind stays empty, so
// only the JSON tells which currency it was.
Price InGamePrice(UniqueId currency, int amount, const ConfigDatabase& database) {
    const std::string kind = currency == database.HardCurrencyData()->id   ? "Hard"
                             : currency == database.SoftCurrencyData()->id ? "Soft"
                                                                           : "";
    return {Json::Object({{kind.empty() ? currency.ToString() : kind, amount}}), kind,
            std::to_string(amount)};
}

// Billing is tested first, so an in-app purchase never reports a currency cost. The store pointer
// may be null.
Price PriceOf(const IBuyable& buyable, const Store* store, const ConfigDatabase& database) {
    const BuyableInfo& info = buyable.BuyInfo();
    if (info.IsIap()) {
        const IIapId* product = store ? store->FindIapId(info.productSku) : nullptr;
        // The text "free" stands in for the tier both when there is no store and when the store
        // does not find the SKU; the kind remains "IAP" either way.
        const std::string tier = product ? std::to_string(product->ExpectedPriceTier()) : "free";
        const Json billing = Json::Object({{"ExpectedTier", tier}, {"SKU", info.productSku}});
        return {Json::Object({{"IAP", billing}}), "IAP", tier};
    }
    // This has to come before the next line, which dereferences begin() and needs at least one
    // entry.
    if (info.currencyCost.empty()) return {};
    // Only the first entry of the cost is reported; further currencies do not reach the event.
    const auto& [currency, amount] = *info.currencyCost.begin();
    return InGamePrice(currency, amount, database);
}

// A deal without a price is reported as an explicit "Free" of 0, unlike a costless buyable, whose
// price object stays empty.
Price PriceOf(const DailyDeals::DailyDeal& deal, const ConfigDatabase& database) {
    const std::optional<GenericCurrency> price = PurchaseRules::DailyDealPrice(deal);
    if (!price) return {Json::Object({{"Free", 0}}), "Free", "0"};
    return InGamePrice(price->id, price->amount, database);
}

Json ContentOf(Json price, std::string name, std::string_view category) {
    return Json::Object({{"Price", std::move(price)}, {"Name", std::move(name)}, {"Category", category}});
}

}  // namespace

// A deal takes precedence over the buyable. Without a deal the buyable must be set, and the
// database is needed in both cases; only the store may be null.
EventParameters GetAnalyticsBuyableParams(const PurchaseAnalyticsCommonArgs& args) {
    const Price price = args.deal ? PriceOf(*args.deal, *args.database)
                                  : PriceOf(*args.buyable, args.store.get(), *args.database);
    return {{"Kind", args.kind},
            {"Location", args.location},
            {"Price", price.data.Dump()},
            {"PurchaseItem", args.purchaseItemId.ToString()},
            {"PriceKind", price.kind},
            {"PriceAmount", price.amount},
            {"OfferPopupCount", std::to_string(args.offerPopupCount)},
            {"OfferRecurrence", std::to_string(args.offerRecurrencesCount)}};
}

Json GetAnalyticsPriceData(const IBuyable& buyable, const Store& store, const ConfigDatabase& database) {
    return PriceOf(buyable, &store, database).data;
}

Json GetAnalyticsPriceData(const DailyDeals::DailyDeal& deal, const ConfigDatabase& database) {
    return PriceOf(deal, database).data;
}

Json GetStorePackContents(const std::vector<std::shared_ptr<const StorePackData>>& packs, const Store* store,
                          const ConfigDatabase& database) {
    Json contents = Json::Object();
    for (const auto& pack : packs)
        contents[pack->id.ToString()] =
            ContentOf(PriceOf(*pack, store, database).data, pack->name, EnumName(pack->category));
    return contents;
}

// An offer has its headerKey as its name, and its category is the fixed word "Offer" rather than
// an enum's name.
Json GetStoreOfferContents(const std::vector<std::shared_ptr<const OfferData>>& offers, const Store* store,
                           const ConfigDatabase& database) {
    Json contents = Json::Object();
    for (const auto& offer : offers)
        contents[offer->id.ToString()] =
            ContentOf(PriceOf(*offer, store, database).data, offer->headerKey, "Offer");
    return contents;
}

// The deal's id serves as both key and name. No store is passed, because a deal's price never
// comes from billing.
Json GetStoreDailyDealsContents(const std::vector<DailyDeals::DailyDeal>& dailyDeals,
                                const ConfigDatabase& database) {
    Json contents = Json::Object();
    for (const auto& deal : dailyDeals)
        contents[deal.id.ToString()] = ContentOf(PriceOf(deal, database).data, deal.id.ToString(), "Daily");
    return contents;
}

// The entry is keyed by the id of the database's piggy bank pack, and the tier shows only in the
// name. With three configured tiers, tier 2 gives "piggy_bank_tier_2" and tier 3 gives an empty
// object.
Json GetStorePiggyBankContents(const PiggyBank& piggyBank, const Store* store,
                               const ConfigDatabase& database) {
    Json contents = Json::Object();
    const PiggyBankConfig& config = database.GetPiggyBankData().piggyBankConfigs;
    // A tier that the configuration lacks has no price to tell.
    if (piggyBank.HasPiggybank() && database.PiggybankPack() && piggyBank.Data()->tier >= 0 &&
        static_cast<size_t>(piggyBank.Data()->tier) < config.data.size()) {
        contents[database.PiggybankPack()->id.ToString()] = ContentOf(
            PriceOf(*piggyBank.GetBuyable(config), store, database).data,
            fmt::format("piggy_bank_tier_{}", piggyBank.Data()->tier), EnumName(PackCategory::PiggyBank));
    }
    return contents;
}

std::string GetStoreContents(const std::vector<std::shared_ptr<const StorePackData>>& packs,
                             const std::vector<DailyDeals::DailyDeal>& dailyDeals,
                             const std::vector<std::shared_ptr<const OfferData>>& offers,
                             const PiggyBank& piggyBank, const Store* store, const ConfigDatabase& database) {
    Json contents = Json::Object();
    for (const Json& part :
         {GetStorePackContents(packs, store, database), GetStoreOfferContents(offers, store, database),
          GetStoreDailyDealsContents(dailyDeals, database),
          GetStorePiggyBankContents(piggyBank, store, database)}) {
        // Members are copied into one flat object, so if two parts share an id the later one wins,
        // in the order packs, offers, daily deals, piggy bank.
        for (const Json::Member& member : part.Members()) contents[member.key] = member.value;
    }
    return contents.Dump();
}

}  // namespace velkor::VelkorAnalyticsStoreParse
