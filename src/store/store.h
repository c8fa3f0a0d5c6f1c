#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/store/buyer.h"
#include "data/store/iap_id.h"
#include "data/store/order.h"
#include "store/iap/iap.h"

namespace velkor {

/// The order engine behind every purchase: it takes payment, and hands what was bought to the buyer.
/// There is one for each connection. Make it with `std::make_shared`.
class Store : public std::enable_shared_from_this<Store> {
public:
    using Buyable = std::shared_ptr<const IBuyable>;
    using IapIds = std::vector<std::shared_ptr<const IIapId>>;
    /// Gives the article of a billing product that was paid without an order, or null.
    using IapBuyableFactory = std::function<Buyable(const std::string& productSku)>;

    Store(std::shared_ptr<IBuyer> buyer, Iap::TextPairs payload, IapIds iapIds,
          IapBuyableFactory iapBuyableFactory = nullptr);

    /// Stops listening to billing. A store that is being replaced must, since others may still hold it.
    void OnDestroy() { _billing.Clear(); }

    static bool Initialized() { return Iap::Impl().Initialized(); }
    /// Gives the billing stand-in the price that the catalogue expects of each product, as its price list.
    static void PriceStandIn(const IapIds& iapIds);
    bool CanMakePayments() const { return _ready; }
    const IIapId* FindIapId(std::string_view product) const;
    std::string GetPrice(const IIapId& iapId) const { return PriceOf(iapId.Product()); }
    bool HasLoaded(const std::string& product) const { return !PriceOf(product).empty(); }
    static const BuyableInfo& GetBuyableInfo(const IBuyable& buyable) { return buyable.BuyInfo(); }
    static Iap::TextPairs GetAnalyticsData(const IBuyable&) { return {{"offer", "false"}}; }
    std::vector<std::shared_ptr<Order>> GetOrdersForBuyable(const IBuyable& buyable) const;

    static StoreCurrency GetBestCurrencyForBuyable(const IBuyable& buyable);

    /// The currency `Unknown` means the best one.
    OrderError CanBuy(const IBuyable& buyable, StoreCurrency currency) const;
    OrderError CanBuy(const IBuyable& buyable, StoreCurrency currency, std::string& reason) const;

    /// Ends once the order is paid or has failed: at once unless billing has to answer. Rewards that need no
    /// delivery time have reached the buyer by then.
    Task<OrderResult> Buy(Buyable buyable, StoreCurrency currency, std::string placement = {});

    /// Advances every order and removes the finished ones. Call it once a frame.
    void UpdateOrders();
    void UpdateOrder(Order& order);

    /// Claiming an order that is still on its way costs the skip price.
    bool CanClaimOrder(const Order& order) const;
    std::optional<int> GetOrderClaimCost(const Order& order) const;
    bool ClaimOrder(Order& order);

    TimeSpan GetOrderRemainingTime(const Order& order) const { return TimeUntil(order.deliverTime); }
    TimeSpan GetOrderRemainingTimeNoVip(const Order& order) const {
        return TimeUntil(order.DeliverTimeNoVip());
    }
    /// The wait as it is, or would be, for a VIP.
    TimeSpan GetOrderRemainingTimeVip(const Order& order) const;
    TimeSpan GetActualOrderRemainingTime(const Order& order) const;
    static TimeSpan GetOrderNoVipDeliveryTime(const Order& order);
    DateTime CalculateDeliverTimeVip(DateTime deliverOriginal, DateTime deliverTimeNoVip,
                                     DateTime boughtTime) const;

    /// A billing order that waits for its payment; null when the factory knows no such article.
    std::shared_ptr<Order> CreateOrderForProductId(const std::string& productId);

    /// Restores earlier purchases.
    void UpdateItems();
    Task<> ConsumeAllItems();

    Event<Order&> OrderAdded;
    Event<Order&> OrderFinished;
    Event<> SyncError;  ///< billing reported a purchase that no order waits for
    Event<> WillUpdateItems;
    Event<const std::string&> ItemsUpdated;  ///< with the error message, if any
    Event<DateTime> SubscriptionUpdated;

private:
    static std::string PriceOf(const std::string& product) {
        return Iap::Impl().GetItemPrice(product).value_or("");
    }

    void StartBilling();
    void OnBillingStarted(const Iap::IapEvent& started);
    void OnPurchase(const Iap::Transaction& transaction);
    void RequestPayment(Order& order);
    /// False while the order waits for billing, or once the buyer has refused it.
    bool TakePayment(Order& order);
    /// A billing order that has waited too long for its answer fails.
    void GiveUpUnanswered(Order& order) const;
    std::shared_ptr<Order> FindWaitingOrder(const std::string& productSku) const;
    std::vector<std::string> Products() const;
    TimeSpan TimeUntil(std::optional<DateTime> time) const;
    TimeSpan SpedUp(TimeSpan wait) const;

    std::shared_ptr<IBuyer> _buyer;
    Iap::TextPairs _iapPayload;
    IapIds _iapIds;
    IapBuyableFactory _iapBuyableFactory;
    std::vector<Iap::Transaction> _transactions;  ///< paid, and not yet used by an order
    DateTime _now;
    bool _ready = false;
    Subscriptions _orders;
    Subscriptions _billing;
};

}  // namespace velkor
