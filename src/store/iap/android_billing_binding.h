/*
 * Wraps a native billing component in typed methods and events. One of the four initialisers
 * starts the component for its store, after which purchases, consumption and updates are requested
 * and their outcomes arrive through the events. Queries such as `GetProduct` are answered at once,
 * from the return value of the bridge call. The class keeps no copy of products or purchases, so
 * each query asks the component again.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/io/json.h"
#include "store/iap/iap.h"

namespace velkor {

/// Speaks to the billing component over the native bridge, and turns its text records into events.
class AndroidBillingBinding {
public:
    using Ids = std::vector<std::string>;

    // The component's result words are matched with these names by text, so renaming one would
    // make `ParseResult` throw on that result.
    enum class PurchaseResult {
        SUCCESS,
        SKU_INVALID,
        FAILED,
        PRODUCT_ALREADY_OWNED,
        RECEIPT_INVALID,
        USER_CANCELED
    };
    // A value added to the enum has to be added here too, or its name can't be looked up.
    friend VELKOR_ENUM_NAMES(PurchaseResult, SUCCESS, SKU_INVALID, FAILED, PRODUCT_ALREADY_OWNED,
                             RECEIPT_INVALID, USER_CANCELED);

    // A purchase event fills all five fields, and `GetPurchase` only the first three. Both fill
    // them by position, so the order of the members must stay as it is.
    struct PurchaseInfo {
        std::string sku;
        std::string orderId;
        std::string token;  ///< a secret: never log it
        bool isSubscription = false;
        DateTime subscriptionExpiration;
    };

    struct SubscriptionInfo {
        std::string sku;
        std::string orderId;
        std::string token;
        DateTime expiration;
    };

    struct ConsumeInfo {
        std::string sku;
        std::string orderId;
    };

    AndroidBillingBinding();

    void Initialize(const std::string& googleKey, const Ids& products, const Ids& validatorSkuWhiteList);
    void InitializeForAmazon(const Ids& products, const Ids& validatorSkuWhiteList);
    void InitializeForXiaomi(const std::string& appId, const std::string& key, const Ids& consumables,
                             const Ids& nonConsumables);
    void InitializeForCafeBazaar(const std::string& key, const Ids& products,
                                 const Ids& validatorSkuWhiteList);

    void SetPayload(const Iap::TextPairs& payload);
    void SetPlayerId(const std::string& playerId);
    void MarkAsPayingUser() { Call("MarkPayingUser"); }
    // Only an answer of true counts as yes; any other, such as a null, means no.
    bool IsBillingIsAvailable() { return Call("IsAvailable") == true; }
    bool IsPayingUser() { return Call("IsPayingUser") == true; }

    void BuyProduct(const std::string& productId, const std::string& placement,
                    const Iap::TextPairs& analyticsParameters);
    void BuySubscription(const std::string& productId, const std::string& placement,
                         const Ids& subscriptionIdsToReplace, const Iap::TextPairs& analyticsParameters);
    void ConsumeProduct(const std::string& productId) { Call("Consume", {productId}); }
    void UpdatePurchases() { Call("UpdatePurchases"); }
    void UpdateProducts() { Call("UpdateProducts"); }
    void ResetSubscriptionExpirations() { Call("ResetSubscriptionExpirations"); }

    std::optional<Iap::ProductInfo> GetProduct(const std::string& productId);
    std::optional<std::vector<Iap::ProductInfo>> GetProductsList();
    // Empty when the component's record has fewer than three fields, which `IapImpl::HasProduct`
    // takes as not owned.
    std::optional<PurchaseInfo> GetPurchase(const std::string& productId);

    /// From milliseconds since 1970, to the second. Text that is no number gives the earliest date.
    static DateTime DateFromEpochString(std::string_view milliseconds);

    Event<bool> OnBillingStarted;
    Event<bool> OnProductsUpdateFinished;
    Event<bool> OnPurchasesUpdateFinished;
    // The records passed to this event and the next two are temporaries, so a handler that needs
    // one later must copy it.
    Event<const PurchaseInfo&, PurchaseResult> OnPurchaseFinished;
    Event<const ConsumeInfo&, bool> OnConsumeFinished;
    Event<const SubscriptionInfo&> OnSubscriptionUpdated;
    // This event and the next carry the message's whole text, which is not split into fields.
    Event<const std::string&> OnCancelProduct;
    Event<const std::string&> OnRefundProduct;

private:
    static Json Call(const std::string& method, std::vector<Json> arguments = {});
    static std::string Ask(const std::string& method, std::vector<Json> arguments = {});

    void Receive(std::string_view method, std::string_view record) const;

    // Its handler holds `this`, so the binding must stay at one address while it is subscribed.
    Subscription _messages;
};

}  // namespace velkor
