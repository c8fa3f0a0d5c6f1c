#pragma once

#include <optional>
#include <string>

#include "data/cars/upgrade_level.h"
#include "metagame/providers/provider.h"
#include "metagame/replies/small_responses.h"

namespace velkor {

/// Tells the server what the player has bought.
class StoreProvider : public AProvider {
public:
    /// Why a real-money purchase is about to be made.
    enum class PurchaseContext { Default, PiggyBank, Offer };
    friend VELKOR_ENUM_NAMES(PurchaseContext, Default, PiggyBank, Offer);

    using AProvider::AProvider;

    Task<RequestError> BuyPack(UniqueId packId);
    Task<RequestError> UnlockCar(UniqueId carId);
    Task<RequestError> UpgradeCarPart(UniqueId carId, CarPartIdentifier carPart);
    Task<RequestError> BuyServiceRefill(UniqueId carId, GenericCurrency cost);
    /// At the price that the player confirmed: its first line, or none for a free deal. The backend refuses
    /// a deal renewed at another price since.
    Task<RequestError> BuyDailyDeal(UniqueId id, std::optional<GenericCurrency> confirmedPrice);
    Task<Reply<DailyDealsResponse>> GetDailyDeals() const;
    Task<RequestError> PurchaseCustomization(UniqueId customizationId, UniqueId carId);
    Task<RequestError> EquipCustomization(UniqueId customizationId, UniqueId carId, CustomizationType type);
    Task<RequestError> SetPurchaseContext(PurchaseContext context, const std::string& sku) const;
    /// The billing service's word that a product is paid for, queued behind its purchase context; the server
    /// grants each order once, and answers when it granted the player's last order.
    Task<Reply<BillingReportResponse>> ReportBillingPurchase(UniqueId playerId, const std::string& sku,
                                                             const std::string& orderId);
    Task<RequestError> BuyCarUpgrade(const UpgradeLevel& upgrade, CarPartIdentifier part);

private:
    static constexpr const char* BuyPackRoute = "metagame.shopHandler.purchaseNonIAP";
    static constexpr const char* UnlockCarRoute = "metagame.carHandler.unlockCar";
    static constexpr const char* UpgradeCarPartRoute = "metagame.carHandler.upgradeCarPart";
    static constexpr const char* BuyServiceRefillRoute = "metagame.fuelHandler.purchaseRefill";
    static constexpr const char* BuyDailyDealRoute = "metagame.shopHandler.buyDailyDeal";
    static constexpr const char* GetDailyDealsRoute = "metagame.shopHandler.getDailyDeals";
    static constexpr const char* PurchaseCustomizationRoute = "metagame.carHandler.purchaseCustomization";
    static constexpr const char* EquipCustomizationRoute = "metagame.carHandler.equipCustomization";
    static constexpr const char* SetContext = "metagame.shopHandler.setPurchaseContext";
    static constexpr const char* ReportBillingPurchaseRoute = "metagame.shopHandler.reportBillingPurchase";
    static constexpr const char* BuyCarUpgradeRoute = "metagame.itemHandler.buyCarUpgrade";
};

}  // namespace velkor
