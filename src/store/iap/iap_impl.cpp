/*
 * Carries out the store's purchase requests through the billing binding, and reshapes the
 * binding's events into the public ones. `Initialize` comes first: it reads the key, connects the
 * events and only then starts the component. Until it has succeeded, requests that go through
 * `CheckInitialized` log an error and do nothing. Whether the user has paid is also kept in the
 * preferences, so that it can be told before billing runs.
 */
#include "store/iap/iap_impl.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/preferences.h"
#include "foundation/info/player_identity.h"
#include "foundation/module_data.h"

namespace velkor {
namespace {

// The key's presence alone means a paying user; the stored 1 is not read back.
constexpr std::string_view IsPayingUserKey = "Kelvo.Iap.IsPayingUserCache";

}  // namespace

void IapImpl::Initialize(const std::vector<std::string>& itemIds, const Iap::TextPairs& payload) {
    // A later call returns without looking at its ids or payload, so a caller with a new payload
    // has to call `SetPayload` as well.
    if (_initialized) return;
    // A key of nothing but spaces is trimmed to empty and throws like a missing one, before
    // anything is subscribed or started.
    const std::string key(Text::Trim(ModuleData::Load<IapData>().androidPublicKey));
    if (key.empty())
        throw std::runtime_error("IAP Error: Android Public Key must be defined in the IAP Data");

    // Connected before the component starts, so an event raised during the start is not lost.
    RelayCallbacks();
    // The same ids serve as the products and as the validator's white list.
    _binding.Initialize(key, itemIds, itemIds);
    SetPayload(payload);
    // The player id is sent now and again after each change. The binding drops an empty one, so
    // billing can start before there is an id, which then follows with the change.
    const auto sendPlayerId = [this] { _binding.SetPlayerId(Kelvo::PlayerProfile::PlayerId()); };
    _subscriptions += Kelvo::PlayerProfile::PlayerIdChanged().Subscribe(sendPlayerId);
    sendPlayerId();
    // Set last, so an exception from any step above leaves the flag false and `Initialize` can be
    // tried again.
    _initialized = true;
}

bool IapImpl::IsPayingUser() {
    Preferences& preferences = Service<Preferences>();
    // Before the start only the cache can answer. Afterwards the component decides, and a yes is
    // written to the cache for the next run.
    if (!_initialized) return preferences.HasKey(IsPayingUserKey);
    if (!_binding.IsPayingUser()) return false;
    preferences.SetInt(IsPayingUserKey, 1);
    return true;
}

void IapImpl::MarkAsPayingUser() {
    if (IsPayingUser()) return;
    _binding.MarkAsPayingUser();
    Service<Preferences>().SetInt(IsPayingUserKey, 1);
}

void IapImpl::Buy(const std::string& itemId, const std::string& placement, int quantity,
                  const Iap::TextPairs& analyticsParameters) {
    if (!CheckInitialized()) return;
    // Checked after `CheckInitialized`, so before the start a wrong quantity is only logged and
    // does not throw.
    if (quantity != 1)
        throw std::invalid_argument("IAP Exception: Buying in quantity is not supported in Android!");
    _binding.BuyProduct(itemId, placement, analyticsParameters);
}

void IapImpl::BuySubscription(const std::string& itemId, const std::string& placement,
                              const std::vector<std::string>& subscriptionIdsToReplace,
                              const Iap::TextPairs& analyticsParameters) {
    if (CheckInitialized())
        _binding.BuySubscription(itemId, placement, subscriptionIdsToReplace, analyticsParameters);
}

void IapImpl::ConsumeItem(const std::string& itemId) {
    if (CheckInitialized()) _binding.ConsumeProduct(itemId);
}

std::optional<std::string> IapImpl::GetItemPrice(const std::string& itemId) {
    if (!CheckInitialized()) return "";
    const auto product = _binding.GetProduct(itemId);
    return product ? std::optional(product->price) : std::nullopt;
}

std::optional<std::vector<Iap::ProductInfo>> IapImpl::GetProductsList() {
    // An empty result has two causes: billing not initialised, which is logged, or no answer from
    // the component.
    return CheckInitialized() ? _binding.GetProductsList() : std::nullopt;
}

void IapImpl::UpdateItems() {
    if (CheckInitialized()) _binding.UpdatePurchases();
}

void IapImpl::UpdateProducts() {
    if (CheckInitialized()) _binding.UpdateProducts();
}

void IapImpl::ResetSubscriptionExpirations() {
    if (CheckInitialized()) _binding.ResetSubscriptionExpirations();
}

// Tests and reports in one step, so callers need only skip their work on false.
bool IapImpl::CheckInitialized() const {
    if (!_initialized) Log::Error("Iap: You must call Initialize before using the Iap class");
    return _initialized;
}

void IapImpl::RelayCallbacks() {
    _subscriptions.Clear();  // of an earlier attempt that the component refused
    _subscriptions +=
        _binding.OnBillingStarted.Subscribe([this](bool success) { InitializedEvent({success}); });
    _subscriptions +=
        _binding.OnProductsUpdateFinished.Subscribe([this](bool success) { ProductsUpdateEvent({success}); });
    _subscriptions +=
        _binding.OnPurchasesUpdateFinished.Subscribe([this](bool success) { ItemUpdateEvent({success}); });
    _subscriptions +=
        _binding.OnPurchaseFinished.Subscribe(std::bind_front(&IapImpl::OnPurchaseFinished, this));
    // The inner braces fill the `IapEvent` base with the success flag; the sku and the order id,
    // as `transactionId`, then fill the derived part.
    _subscriptions += _binding.OnConsumeFinished.Subscribe(
        [this](const auto& info, bool success) { ConsumeEvent({{success}, info.sku, info.orderId}); });
    _subscriptions += _binding.OnSubscriptionUpdated.Subscribe(
        [this](const auto& info) { SubscriptionUpdateEvent({info.sku, info.expiration}); });
    // A cancelled product arrives apart from the purchase results. It is reshaped into an
    // unsuccessful transaction with no order id, so listeners handle every cancellation through
    // `PurchaseEvent`.
    _subscriptions += _binding.OnCancelProduct.Subscribe([this](const std::string& sku) {
        Iap::Transaction transaction;
        transaction.productSku = sku;
        transaction.error = Iap::TransactionError::Cancel;
        PurchaseEvent(transaction);
    });
}

void IapImpl::OnPurchaseFinished(const AndroidBillingBinding::PurchaseInfo& info,
                                 AndroidBillingBinding::PurchaseResult result) {
    using enum AndroidBillingBinding::PurchaseResult;
    // Without listeners, a failure isn't logged here either.
    if (!PurchaseEvent.HasHandlers()) return;

    Iap::Transaction transaction;
    transaction.success = result == SUCCESS;
    transaction.productSku = info.sku;
    // A purchase carries the order id in `id`, whereas `ConsumeEvent` carries it in
    // `transactionId`.
    transaction.id = info.orderId;
    // `Buy` refuses any other quantity, so the component's record need not state it.
    transaction.quantity = 1;
    transaction.isSubscription = info.isSubscription;
    transaction.subscriptionExpiration = info.subscriptionExpiration;
    // `USER_CANCELED` gives the error `Cancel`, and every other failure, such as `SKU_INVALID`,
    // gives `Fail`; the enumerator's name becomes the message.
    if (!transaction.success) {
        transaction.errorMessage = EnumName(result);
        transaction.error =
            result == USER_CANCELED ? Iap::TransactionError::Cancel : Iap::TransactionError::Fail;
        Log::Error("IAP error: Puchase failed with error {}", transaction.errorMessage);
    }
    PurchaseEvent(transaction);
}

}  // namespace velkor
