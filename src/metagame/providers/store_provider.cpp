/*
 * Turns purchases, unlocks and equipping into backend requests. A method packs its arguments into
 * a JSON object and hands it, with a route constant from the header, to Handler(), whose task it
 * returns unawaited. Nothing is checked or kept here, so a refusal reaches the caller through that
 * task. The JSON keys are part of the wire format and their casing differs between routes, so they
 * can't be made uniform on this side alone.
 */
#include "metagame/providers/store_provider.h"

namespace velkor {

Task<RequestError> StoreProvider::BuyPack(UniqueId packId) {
    return Handler().Request(BuyPackRoute, Json::Object({{"PackId", ToJson(packId)}}));
}

Task<RequestError> StoreProvider::UnlockCar(UniqueId carId) {
    return Handler().Request(UnlockCarRoute, Json::Object({{"CarId", ToJson(carId)}}));
}

Task<RequestError> StoreProvider::UpgradeCarPart(UniqueId carId, CarPartIdentifier carPart) {
    return Handler().Request(UpgradeCarPartRoute,
                             Json::Object({{"carID", ToJson(carId)}, {"carPart", ToJson(carPart)}}));
}

// The cost goes along as the price the caller expects, an object with one entry: the currency's id
// as key and the amount as value.
Task<RequestError> StoreProvider::BuyServiceRefill(UniqueId carId, GenericCurrency cost) {
    return Handler().Request(
        BuyServiceRefillRoute,
        Json::Object({{"carId", ToJson(carId)},
                      {"expectedPrice", Json::Object({{cost.id.ToString(), cost.amount}})}}));
}

Task<RequestError> StoreProvider::BuyDailyDeal(UniqueId id, std::optional<GenericCurrency> confirmedPrice) {
    // The key expectedPrice is sent even without a confirmed price, then holding an empty object.
    // A confirmed 50 of currency X gives {"X": 50}; nullopt gives {}.
    Json price = Json::Object();
    if (confirmedPrice) price = Json::Object({{confirmedPrice->id.ToString(), confirmedPrice->amount}});
    return Handler().Request(BuyDailyDealRoute,
                             Json::Object({{"packId", ToJson(id)}, {"expectedPrice", std::move(price)}}));
}

Task<Reply<DailyDealsResponse>> StoreProvider::GetDailyDeals() const {
    // A read with no arguments, and the one request here that goes through RequestOffQueue instead
    // of Request.
    return Handler().RequestOffQueue<DailyDealsResponse>(GetDailyDealsRoute, Json::Object());
}

// The customization comes first and the car second. Both are UniqueId, so swapped arguments would
// still compile.
Task<RequestError> StoreProvider::PurchaseCustomization(UniqueId customizationId, UniqueId carId) {
    return Handler().Request(
        PurchaseCustomizationRoute,
        Json::Object({{"carId", ToJson(carId)}, {"customizationId", ToJson(customizationId)}}));
}

Task<RequestError> StoreProvider::EquipCustomization(UniqueId customizationId, UniqueId carId,
                                                     CustomizationType type) {
    return Handler().Request(EquipCustomizationRoute,
                             Json::Object({{"carId", ToJson(carId)},
                                           {"customizationId", ToJson(customizationId)},
                                           {"customizationType", ToJson(type)}}));
}

Task<RequestError> StoreProvider::SetPurchaseContext(PurchaseContext context, const std::string& sku) const {
    return Handler().Request(
        SetContext, Json::Object({{"purchaseContext", ToJson(context)}, {"productSku", ToJson(sku)}}));
}

Task<Reply<BillingReportResponse>> StoreProvider::ReportBillingPurchase(UniqueId playerId,
                                                                        const std::string& sku,
                                                                        const std::string& orderId) {
    // Typed, unlike the purchases above: the caller needs the reply's body as well as the error.
    return Handler().Request<BillingReportResponse>(
        ReportBillingPurchaseRoute,
        Json::Object(
            {{"PlayerId", ToJson(playerId)}, {"ProductSku", ToJson(sku)}, {"OrderId", ToJson(orderId)}}));
}

Task<RequestError> StoreProvider::BuyCarUpgrade(const UpgradeLevel& upgrade, CarPartIdentifier part) {
    // The upgrade's own carId travels as ItemId, so the upgrade and its car come from one object
    // and can't be mismatched by the caller.
    return Handler().Request(BuyCarUpgradeRoute, Json::Object({{"UpgradeId", ToJson(upgrade.id)},
                                                               {"ItemId", ToJson(upgrade.carId)},
                                                               {"PartName", ToJson(part)}}));
}

}  // namespace velkor
