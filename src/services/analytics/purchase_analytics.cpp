#include "services/analytics/purchase_analytics.h"

#include "data/config_database.h"
#include "store/store.h"

namespace velkor::VelkorAnalyticsStoreParse {
namespace {

struct Price {
    Json data = Json::Object();
    std::string kind;
    std::string amount;
};

Price InGamePrice(UniqueId currency, int amount, const ConfigDatabase& database) {
    const std::string kind = currency == database.HardCurrencyData()->id   ? "Hard"
                             : currency == database.SoftCurrencyData()->id ? "Soft"
                                                                           : "";
    return {Json::Object({{kind.empty() ? currency.ToString() : kind, amount}}), kind,
            std::to_string(amount)};
}

Price PriceOf(const IBuyable& buyable, const Store& store, const ConfigDatabase& database) {
    const BuyableInfo& info = buyable.BuyInfo();
    if (info.IsIap()) {
        const IIapId* product = store.FindIapId(info.productSku);
        const std::string tier = product ? std::to_string(product->ExpectedPriceTier()) : "free";
        const Json billing = Json::Object({{"ExpectedTier", tier}, {"SKU", info.productSku}});
        return {Json::Object({{"IAP", billing}}), "IAP", tier};
    }
    if (info.currencyCost.empty()) return {};
    const auto& [currency, amount] = *info.currencyCost.begin();
    return InGamePrice(currency, amount, database);
}

Price PriceOf(const DailyDeals::DailyDeal& deal, const ConfigDatabase& database) {
    if (deal.buyInfoCurrency.empty()) return {Json::Object({{"Free", 0}}), "Free", "0"};
    return InGamePrice(deal.buyInfoCurrency.front().id, deal.buyInfoCurrency.front().amount, database);
}

}  // namespace

EventParameters GetAnalyticsBuyableParams(const PurchaseAnalyticsCommonArgs& args) {
    const Price price =
        args.deal ? PriceOf(*args.deal, *args.database) : PriceOf(*args.buyable, *args.store, *args.database);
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
    return PriceOf(buyable, store, database).data;
}

Json GetAnalyticsPriceData(const DailyDeals::DailyDeal& deal, const ConfigDatabase& database) {
    return PriceOf(deal, database).data;
}

}  // namespace velkor::VelkorAnalyticsStoreParse
