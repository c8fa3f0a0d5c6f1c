/*
 * Takes orders from request to claim, and matches them with answers that billing gives later.
 * `UpdateOrder` moves an order through its states: it checks and requests the payment, takes it,
 * delivers when the time comes and may claim. Billing's answers reach `OnPurchase`, which queues a
 * successful transaction in `_transactions` until its order's next update takes it as payment.
 * `UpdateOrders` sets `_now` once per pass, so all orders of a pass are judged by the same moment.
 * Ids of used transactions outlive the store, so a later one still recognises a repeat.
 */
#include "store/store.h"

#include <set>

#include <fmt/core.h>

#include "data/store/order_collection.h"
#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/scene/waits.h"
#include "foundation/module_data.h"
#include "foundation/time/app_date_time.h"
#include "platform/billing/billing_stand_in.h"
#include "store/iap/iap_impl.h"

namespace velkor {
namespace {

constexpr const char* RestoreNonceKey = "RestoreNonce";
// `ConsumeAllItems` waits this long for each product in turn, so five products without an answer
// take about 10 seconds.
constexpr double ConsumeTimeOutSeconds = 2.0;
constexpr double ConsumePollSeconds = 0.1;

/// What is known of billing beyond the life of one store.
struct BillingHistory {
    bool started = false;
    // Ids of transactions that have paid an order. `OnPurchase` looks here to keep one purchase
    // from paying twice.
    std::set<std::string> usedTransactionIds;
};

}  // namespace

Store::Store(std::shared_ptr<IBuyer> buyer, Iap::TextPairs payload, IapIds iapIds,
             IapBuyableFactory iapBuyableFactory)
    : _buyer(std::move(buyer)),
      _iapPayload(std::move(payload)),
      _iapIds(std::move(iapIds)),
      _iapBuyableFactory(std::move(iapBuyableFactory)),
      _now(AppDateTime::UtcNow()) {
    // Null entries must go first, because `FindIapId` and `Products` dereference every entry.
    std::erase(_iapIds, nullptr);
    _orders += _buyer->Orders().Added.Subscribe([this](Order& order) { OrderAdded(order); });
    _orders += _buyer->Orders().Finished.Subscribe([this](Order& order) { OrderFinished(order); });
    StartBilling();
}

void Store::StartBilling() {
    IIap& iap = Iap::Impl();
    _billing += iap.InitializedEvent.Subscribe(std::bind_front(&Store::OnBillingStarted, this));
    _billing += iap.PurchaseEvent.Subscribe(std::bind_front(&Store::OnPurchase, this));
    _billing += iap.ItemUpdateEvent.Subscribe(
        [this](const Iap::IapEvent& update) { ItemsUpdated(update.errorMessage); });
    _billing += iap.SubscriptionUpdateEvent.Subscribe([this](const Iap::SubscriptionEvent& subscription) {
        if (subscription.IsActive()) SubscriptionUpdated(subscription.expiration);
    });
    // Called after the subscriptions above, so an event raised during the start reaches this
    // store.
    iap.Initialize(Products(), _iapPayload);
    // `Initialize` does nothing for a second store, so the payload is handed over separately.
    iap.SetPayload(_iapPayload);

    // Billing announces its start only once, and that may have been to an earlier store.
    _ready = Service<BillingHistory>().started && iap.CanMakePayments();
}

void Store::OnBillingStarted(const Iap::IapEvent& started) {
    if (!started.success) return Log::Error("Iap failed to initialize");
    Service<BillingHistory>().started = true;
    // A successful start is not enough: the component may still say that payments are unavailable.
    _ready = Iap::Impl().CanMakePayments();
    Iap::Impl().UpdateItems();
}

void Store::PriceStandIn(const IapIds& iapIds) {
    BillingStandIn& billing = Service<BillingStandIn>();
    for (const auto& iap : iapIds) {
        // An expected price of 4.99 becomes "$4.99". Null entries are skipped, since this list has
        // not been through the constructor's clean-up.
        if (iap) billing.prices[iap->Product()] = fmt::format("${:.2f}", iap->ExpectedPriceDollars());
    }
}

const IIapId* Store::FindIapId(std::string_view product) const {
    const auto found = std::ranges::find(_iapIds, product, &IIapId::Product);
    // The pointer still belongs to `_iapIds`, so callers must not delete it.
    return found != _iapIds.end() ? found->get() : nullptr;
}

std::vector<std::shared_ptr<Order>> Store::GetOrdersForBuyable(const IBuyable& buyable) const {
    std::vector<std::shared_ptr<Order>> orders;
    for (const auto& order : _buyer->Orders()) {
        // Compared by unique id and not by address, so orders made with another object for the
        // same item are found too.
        if (order->buyable->GetUniqueId() == buyable.GetUniqueId()) orders.push_back(order);
    }
    return orders;
}

// Real money comes before in-game currency, and that before free: an item with both a product and
// a currency cost gives `Iap`.
StoreCurrency Store::GetBestCurrencyForBuyable(const IBuyable& buyable) {
    const BuyableInfo& info = buyable.BuyInfo();
    if (info.IsIap()) return StoreCurrency::Iap;
    if (!info.currencyCost.empty()) return StoreCurrency::InGameCurrency;
    return info.isFree ? StoreCurrency::Free : StoreCurrency::Unknown;
}

OrderError Store::CanBuy(const IBuyable& buyable, StoreCurrency currency) const {
    std::string reason;
    return CanBuy(buyable, currency, reason);
}

OrderError Store::CanBuy(const IBuyable& buyable, StoreCurrency currency, std::string& reason) const {
    using enum OrderError;
    reason.clear();
    // `Unknown` asks for the item's best currency; if it is still `Unknown` after that, the item
    // can't be had in any.
    if (currency == StoreCurrency::Unknown) currency = GetBestCurrencyForBuyable(buyable);
    if (currency == StoreCurrency::Unknown) return CurrencyNotAvailable;
    if (!_buyer->CanBuy(buyable, reason)) return BuyerCantBuy;
    // `RequestPayment` calls this for an order that is already in the collection, so an order
    // holding this very object is no obstacle. One with the same id but another object is, until
    // it leaves the collection.
    for (const auto& order : GetOrdersForBuyable(buyable)) {
        if (order->buyable.get() != &buyable) return ClaimablePending;
    }

    const BuyableInfo& info = buyable.BuyInfo();
    if (currency == StoreCurrency::Free) return info.isFree ? None : CurrencyNotAvailable;
    // The product must be among this store's ids, which `RequestPayment` relies on when it looks
    // up the type.
    if (currency == StoreCurrency::Iap)
        return _ready && FindIapId(info.productSku) ? None : CurrencyNotAvailable;
    if (info.currencyCost.empty()) return CurrencyNotAvailable;
    return _buyer->Wallet().HasEnoughCurrency(buyable) ? None : NotEnoughCurrency;
}

Task<OrderResult> Store::Buy(Buyable buyable, StoreCurrency currency, std::string placement) {
    Task<OrderResult> payment;
    {
        // Held only here: an order that is never paid must not keep its store and buyer alive.
        const auto self = shared_from_this();
        if (currency == StoreCurrency::Unknown) currency = GetBestCurrencyForBuyable(*buyable);
        const auto order = std::make_shared<Order>(std::move(buyable), currency, std::move(placement));
        order->id = UniqueId::Generate();
        _buyer->Orders().Add(order);
        // A free or in-game payment is taken or refused within this call, without waiting for the
        // next `UpdateOrders`. Times are counted from the `_now` of the latest pass.
        UpdateOrder(*order);
        payment = order->GetTask();
    }
    // An order that is already settled returns at once, without waiting for the end of the frame.
    if (payment.IsDone()) co_return payment.Result();

    // The payment ends in the middle of an update, before the delivery.
    const OrderResult result = co_await payment;
    co_await EndOfFrame();
    co_return result;
}

void Store::UpdateOrders() {
    // Keeps the store alive to the end of the pass, even if something called on the way drops the
    // last other reference.
    const auto self = shared_from_this();
    _now = AppDateTime::UtcNow();
    OrderCollection& orders = _buyer->Orders();
    // The loop runs over a copy, because an update can lead to orders being added or removed. The
    // copied pointers keep each order alive, and an order added meanwhile waits for the next pass.
    for (const auto& order : std::vector(orders.begin(), orders.end())) UpdateOrder(*order);
    orders.RemoveFinished();
}

// Each step reads the state again, so one call can take an order through several: a free item with
// no delivery time and automatic claiming can go from request to claim at once.
void Store::UpdateOrder(Order& order) {
    if (order.State() == OrderState::RequestPayment) RequestPayment(order);
    if (order.State() == OrderState::WaitingPayment) {
        // Recorded before `TakePayment`, which may change the buyer's state.
        order.stateHash = _buyer->StateHash();
        // False means that billing has not answered yet or that the buyer refused. A refusal has
        // already faulted the order, and `GiveUpUnanswered` leaves it alone because its currency
        // is not `Iap`.
        if (!TakePayment(order)) return GiveUpUnanswered(order);
        const DateTime due = _now + order.buyable->BuyInfo().DeliveryTime();
        // With a delivery of 60 minutes and a VIP multiplier of 2, the order is due in 30 minutes
        // for a VIP and in 60 for others. The full time is kept beside it, as later VIP sums start
        // from it.
        order.Buy(_now, CalculateDeliverTimeVip(due, due, _now), due);
    }
    // An order without a deliver time is not delivered by waiting.
    if (order.State() == OrderState::PendingDelivery && order.deliverTime && _now >= *order.deliverTime)
        order.Deliver();
    if (order.State() == OrderState::Delivered && order.buyable->BuyInfo().AutoClaim()) ClaimOrder(order);
}

void Store::RequestPayment(Order& order) {
    std::string reason;
    // Checked here as well, so an order placed without asking `CanBuy` first is faulted with its
    // reason before billing or the wallet is touched.
    if (const OrderError error = CanBuy(*order.buyable, order.currency, reason); error != OrderError::None) {
        return order.Fault(error, reason);
    }
    if (order.currency == StoreCurrency::Iap) {
        const std::string& sku = order.buyable->BuyInfo().productSku;
        // Dereferenced without a test, because `CanBuy` has just found this product for an `Iap`
        // order.
        if (FindIapId(sku)->Type() == IapType::Subscription) {
            Iap::Impl().BuySubscription(sku, order.placement, {}, {});
        } else {
            Iap::Impl().Buy(sku, order.placement, 1, GetAnalyticsData(*order.buyable));
        }
        // Starts the wait that `GiveUpUnanswered` measures.
        order.billingAskedAt = _now;
    }
    order.WaitPayment();
}

void Store::GiveUpUnanswered(Order& order) const {
    // An order from `CreateOrderForProductId` has no asking time, so it is never given up here.
    if (order.currency != StoreCurrency::Iap || !order.billingAskedAt) return;
    const TimeSpan wait = TimeSpan::FromSeconds(ModuleData::Load<IapData>().purchaseAnswerSeconds);
    // With a limit of 60 seconds, an order asked for at 10:00:00 still waits at 10:00:59 and is
    // faulted by the first pass from 10:01:00 on.
    if (_now - *order.billingAskedAt < wait) return;
    // Billing may still charge and say so later: the server grants that by its order id, and the answer
    // then finds no order here to pay twice.
    Log::Warning("Billing gave no answer for {} in {} s", order.buyable->BuyInfo().productSku,
                 wait.TotalSeconds());
    order.Fault(OrderError::Unanswered);
}

bool Store::TakePayment(Order& order) {
    switch (order.currency) {
        case StoreCurrency::Unknown: return false;
        case StoreCurrency::Free:
        case StoreCurrency::InGameCurrency: {
            // The buyer's rule has the last word: what it refuses fails the order, which nothing has paid.
            std::string reason;
            if (_buyer->Pay(order, reason)) return true;
            order.Fault(OrderError::BuyerCantBuy, std::move(reason));
            return false;
        }
        case StoreCurrency::Iap: break;
    }
    // Takes the earliest queued transaction for the product, so two orders for the same product
    // are paid by two transactions.
    const auto paid =
        std::ranges::find(_transactions, order.buyable->BuyInfo().productSku, &Iap::Transaction::productSku);
    if (paid == _transactions.end()) return false;
    // An empty id is not remembered, or each later transaction without one would look like a
    // repeat.
    if (!paid->id.empty()) Service<BillingHistory>().usedTransactionIds.insert(paid->id);
    // Removed so that it can't pay a second order.
    _transactions.erase(paid);
    return true;
}

bool Store::CanClaimOrder(const Order& order) const {
    // A delivered order can always be claimed. One still on its way can be claimed only if
    // skipping the rest has a known cost that the wallet covers, and any other state can't be
    // claimed.
    if (order.State() != OrderState::PendingDelivery) return order.State() == OrderState::Delivered;
    const std::optional<int> cost = GetOrderClaimCost(order);
    return cost && _buyer->Wallet().HasEnoughCurrency(UniqueId::Empty, *cost);
}

// Empty means that the order can't be claimed early, which differs from a cost of 0.
std::optional<int> Store::GetOrderClaimCost(const Order& order) const {
    if (order.State() == OrderState::Delivered) return 0;
    if (!order.deliverTime) return std::nullopt;
    return _buyer->GetSkipDeliveryCost(GetOrderRemainingTime(order));
}

bool Store::ClaimOrder(Order& order) {
    if (!CanClaimOrder(order)) return false;
    if (order.State() == OrderState::PendingDelivery) {
        // `CanClaimOrder` has made sure that there is a cost. Payment comes before delivery, so a
        // refusal leaves the order on its way.
        if (!_buyer->PayToSkip(*GetOrderClaimCost(order))) return false;
        order.Deliver();
    }
    order.WillClaim(_now);
    _buyer->Buy(order);
    order.Claim();
    return true;
}

TimeSpan Store::GetOrderRemainingTimeVip(const Order& order) const {
    // For an order without VIP this is what VIP would leave. Bought at 10:00 with a wait of 60
    // minutes and a multiplier of 2, it would be due at 10:30, so at 10:10 there are 20 minutes
    // left. An order not yet bought counts from now.
    const TimeSpan remaining =
        order.Vip() ? GetOrderRemainingTime(order)
                    : order.BoughtTime().value_or(_now) + SpedUp(GetOrderNoVipDeliveryTime(order)) - _now;
    // A remainder at or below the buyer's minimum counts as none: with a minimum of 30 seconds, 20
    // seconds become zero.
    return remaining.TotalSeconds() <= _buyer->MinTimeToClaim() ? TimeSpan() : remaining;
}

TimeSpan Store::GetActualOrderRemainingTime(const Order& order) const {
    return order.Vip() ? GetOrderRemainingTimeVip(order) : GetOrderRemainingTimeNoVip(order);
}

// The whole wait, from purchase to delivery without VIP, and not what is left of it. It is zero
// for an order that isn't bought yet, and never negative.
TimeSpan Store::GetOrderNoVipDeliveryTime(const Order& order) {
    if (!order.DeliverTimeNoVip() || !order.BoughtTime()) return {};
    return std::max(*order.DeliverTimeNoVip() - *order.BoughtTime(), TimeSpan());
}

DateTime Store::CalculateDeliverTimeVip(DateTime deliverOriginal, DateTime deliverTimeNoVip,
                                        DateTime boughtTime) const {
    // VIP shortens the full wait without VIP, not `deliverOriginal`, so a time that is already
    // shortened isn't shortened twice.
    return _buyer->HasVip() ? boughtTime + SpedUp(deliverTimeNoVip - boughtTime) : deliverOriginal;
}

TimeSpan Store::TimeUntil(std::optional<DateTime> time) const {
    // A missing time and one that has passed both give zero, so a caller that must tell them apart
    // has to test the optional itself.
    return time ? std::max(*time - _now, TimeSpan()) : TimeSpan();
}

TimeSpan Store::SpedUp(TimeSpan wait) const {
    const float multiplier = _buyer->VipSpeedMultiplier();
    // A multiplier of 2 turns 10 minutes into 5. Zero or less leaves the wait as it is, which also
    // avoids dividing by zero.
    return multiplier > 0.0f ? TimeSpan::FromMilliseconds(wait.TotalMilliseconds() / multiplier) : wait;
}

void Store::OnPurchase(const Iap::Transaction& transaction) {
    // Faulting an order or raising an event can release the store's last owner, so this reference
    // holds it until the end.
    const auto self = shared_from_this();
    const std::string& sku = transaction.productSku;
    const IIapId* product = FindIapId(sku);

    if (transaction.success) {
        // Comes before the test for repeats, so a consumable that billing reports again is
        // consumed again too, and does not stay owned.
        if (product && product->Type() == IapType::Consumable) Iap::Impl().ConsumeItem(sku);
        // A repeat has either paid an order already or is still queued for one.
        const bool isRepeat = Service<BillingHistory>().usedTransactionIds.contains(transaction.id) ||
                              std::ranges::count(_transactions, transaction.id, &Iap::Transaction::id) > 0;
        if (isRepeat) return;
        // The transaction is only queued here, and the order takes it at its next update. With no
        // order waiting, the factory may supply one; if it can't, the purchase falls through to
        // `SyncError`.
        if (FindWaitingOrder(sku) || CreateOrderForProductId(sku))
            return _transactions.push_back(transaction);
    } else if (const auto order = FindWaitingOrder(sku)) {
        Log::Info("IapPurchaseFail {}", transaction.errorMessage);
        order->Fault(transaction.error == Iap::TransactionError::Cancel ? OrderError::Canceled
                                                                        : OrderError::CurrencyNotAvailable);
        if (!HasLoaded(sku)) Iap::Impl().UpdateItems();
        return;
    }
    // Reached by a success that no order could take and by a failure that no order was waiting
    // for. Known subscriptions are exempt, whereas a product that isn't in this store's list is
    // reported.
    if (!product || product->Type() != IapType::Subscription) SyncError();
}

std::shared_ptr<Order> Store::FindWaitingOrder(const std::string& productSku) const {
    for (const auto& order : _buyer->Orders()) {
        if (order->State() == OrderState::WaitingPayment &&
            order->buyable->BuyInfo().productSku == productSku)
            return order;
    }
    return nullptr;
}

std::shared_ptr<Order> Store::CreateOrderForProductId(const std::string& productId) {
    Buyable buyable = _iapBuyableFactory ? _iapBuyableFactory(productId) : nullptr;
    if (!buyable) return nullptr;
    auto order = std::make_shared<Order>(std::move(buyable), StoreCurrency::Iap);
    // The purchase has already been made, so the order skips `RequestPayment`, which would ask
    // billing to charge again. It is waiting before it is added, so handlers of `Added` see it in
    // that state.
    order->WaitPayment();
    _buyer->Orders().Add(order);
    return order;
}

void Store::UpdateItems() {
    WillUpdateItems();
    Preferences& preferences = Service<Preferences>();
    // Each restore carries a new number: after a stored 4, the payload says "5". It stays in
    // `_iapPayload`, so it also accompanies later purchases.
    const int nonce = preferences.GetInt(RestoreNonceKey) + 1;
    _iapPayload[RestoreNonceKey] = std::to_string(nonce);
    Iap::Impl().SetPayload(_iapPayload);
    // Saved before the request, so the number isn't used again even if the game closes before the
    // answer.
    preferences.SetInt(RestoreNonceKey, nonce);
    preferences.Save();
    Iap::Impl().UpdateItems();
}

Task<> Store::ConsumeAllItems() {
    for (const std::string& product : Products()) {
        bool answered = false;
        // Declared after `answered`, so it ends first and its handler never writes to a flag that
        // is gone. Any consume event counts as the answer, whichever product it names and whether
        // or not it succeeded.
        const Subscription answer =
            Iap::Impl().ConsumeEvent.Subscribe([&answered](const auto&) { answered = true; });
        Iap::Impl().ConsumeItem(product);
        const double giveUp = Time::RealNow() + ConsumeTimeOutSeconds;
        while (!answered && Time::RealNow() < giveUp) co_await RealSeconds(ConsumePollSeconds);
    }
}

std::vector<std::string> Store::Products() const {
    std::vector<std::string> products;
    for (const auto& iapId : _iapIds) products.push_back(iapId->Product());
    // Ids without a product name are left out, so billing is never asked about an empty one.
    std::erase(products, "");
    return products;
}

}  // namespace velkor
