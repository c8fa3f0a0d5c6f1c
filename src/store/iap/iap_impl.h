/*
 * Puts the `IIap` interface over an Android billing binding that it owns. Requests go straight
 * down to the binding, many of them only after `Initialize` has succeeded, and results come back
 * up through the relays that `RelayCallbacks` sets up. The settings record is shared: `IapImpl`
 * reads the key, and `Store` the time to wait for an answer.
 */
#pragma once

#include "store/iap/android_billing_binding.h"
#include "store/iap/iap.h"

namespace velkor {

/// The settings of in-app purchases.
struct IapData {
    // `Initialize` throws when this is empty or blank.
    std::string androidPublicKey;
    /// How long a purchase waits for billing's answer before it is given up.
    double purchaseAnswerSeconds = 60.0;

    void Fields(auto& field) {
        field("AndroidPublicKey", androidPublicKey);
        field("PurchaseAnswerSeconds", purchaseAnswerSeconds);
    }
};

/// In-app purchases over the billing component.
class IapImpl final : public IIap {
public:
    void Initialize(const std::vector<std::string>& itemIds, const Iap::TextPairs& payload) override;
    bool Initialized() const override { return _initialized; }
    // Needs no finished start, because `Initialize` itself calls it before it sets the flag.
    void SetPayload(const Iap::TextPairs& payload) override { _binding.SetPayload(payload); }
    // Owning a product means that the component has a purchase record for it.
    bool HasProduct(const std::string& itemId) override { return _binding.GetPurchase(itemId).has_value(); }
    // Makes the same request as `UpdateItems`, but without the check for initialisation.
    void UpdateSubscription() override { _binding.UpdatePurchases(); }
    bool IsPayingUser() override;
    void MarkAsPayingUser() override;

    // The component is asked only once `Initialize` has succeeded; before that the answer is no,
    // with an error logged.
    bool CanMakePayments() override { return CheckInitialized() && _binding.IsBillingIsAvailable(); }
    void Buy(const std::string& itemId, const std::string& placement, int quantity,
             const Iap::TextPairs& analyticsParameters) override;
    void BuySubscription(const std::string& itemId, const std::string& placement,
                         const std::vector<std::string>& subscriptionIdsToReplace,
                         const Iap::TextPairs& analyticsParameters) override;
    void ConsumeItem(const std::string& itemId) override;
    std::optional<std::string> GetItemPrice(const std::string& itemId) override;
    std::optional<std::vector<Iap::ProductInfo>> GetProductsList() override;
    void UpdateItems() override;
    void UpdateProducts() override;
    void ResetSubscriptionExpirations() override;

private:
    bool CheckInitialized() const;
    void RelayCallbacks();
    void OnPurchaseFinished(const AndroidBillingBinding::PurchaseInfo& info,
                            AndroidBillingBinding::PurchaseResult result);

    AndroidBillingBinding _binding;
    // Declared after `_binding` and so destroyed before it: the relays end while the events they
    // listen to still exist.
    Subscriptions _subscriptions;
    // Turns true at the end of a successful `Initialize` and is never reset.
    bool _initialized = false;
};

}  // namespace velkor
