#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"

namespace velkor {

class IIap;

/// In-app purchases: the records that they report, and the way to the world's implementation.
namespace Iap {

using TextPairs = OrderedMap<std::string, std::string>;

struct IapEvent {
    bool success = false;
    std::string errorMessage;
};

struct ProductEvent : IapEvent {
    std::string productSku;
    std::string transactionId;
};

enum class TransactionError { None, Cancel, Fail };

struct Transaction : ProductEvent {
    std::string id;  ///< the billing service's order id
    int quantity = 0;
    TransactionError error = TransactionError::None;
    bool isSubscription = false;
    DateTime subscriptionExpiration;
};

struct SubscriptionEvent {
    std::string sku;
    DateTime expiration;

    bool IsActive() const;
};

struct ProductInfo {
    std::string name;
    std::string sku;
    std::string price;  ///< ready to show
    std::string currencyCode;

    /// Logs a warning and gives nothing for a record that is empty or short.
    static std::optional<ProductInfo> DeserializeProductInfo(std::string_view record);
};

/// The `IIap` that was provided to the current world, or else its `IapImpl`.
IIap& Impl();

}  // namespace Iap

/// The billing service, as the store uses it. Every outcome arrives later, as an event.
class IIap {
public:
    virtual ~IIap() = default;

    /// Acts only once. Throws when the settings hold no public key.
    virtual void Initialize(const std::vector<std::string>& itemIds, const Iap::TextPairs& payload) = 0;
    virtual bool Initialized() const = 0;

    /// What accompanies later purchases.
    virtual void SetPayload(const Iap::TextPairs& payload) = 0;
    virtual bool HasProduct(const std::string& itemId) = 0;
    virtual void UpdateSubscription() = 0;
    virtual bool IsPayingUser() = 0;
    virtual void MarkAsPayingUser() = 0;

    /// Before `Initialize`, all the rest only log an error.
    virtual bool CanMakePayments() = 0;
    /// Throws for any quantity but 1.
    virtual void Buy(const std::string& itemId, const std::string& placement, int quantity,
                     const Iap::TextPairs& analyticsParameters) = 0;
    virtual void BuySubscription(const std::string& itemId, const std::string& placement,
                                 const std::vector<std::string>& subscriptionIdsToReplace,
                                 const Iap::TextPairs& analyticsParameters) = 0;
    virtual void ConsumeItem(const std::string& itemId) = 0;
    /// Empty before `Initialize`; none for an unknown product.
    virtual std::optional<std::string> GetItemPrice(const std::string& itemId) = 0;
    virtual std::optional<std::vector<Iap::ProductInfo>> GetProductsList() = 0;
    virtual void UpdateItems() = 0;
    virtual void UpdateProducts() = 0;
    virtual void ResetSubscriptionExpirations() = 0;

    Event<const Iap::IapEvent&> InitializedEvent;
    Event<const Iap::IapEvent&> ItemUpdateEvent;
    Event<const Iap::IapEvent&> ProductsUpdateEvent;
    Event<const Iap::Transaction&> PurchaseEvent;
    Event<const Iap::SubscriptionEvent&> SubscriptionUpdateEvent;
    Event<const Iap::ProductEvent&> ConsumeEvent;
};

}  // namespace velkor
