#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/store/buyable.h"
#include "engine/core/event.h"
#include "engine/core/task.h"

namespace velkor {

class Order;

/// How an order is paid.
enum class StoreCurrency { Unknown, InGameCurrency, Iap, Free };
VELKOR_ENUM_NAMES(StoreCurrency, Unknown, InGameCurrency, Iap, Free);

enum class OrderState {
    RequestPayment,
    WaitingPayment,
    PendingDelivery,
    Delivered,
    WillClaim,
    Claimed,
    Faulted
};
VELKOR_ENUM_NAMES(OrderState, RequestPayment, WaitingPayment, PendingDelivery, Delivered, WillClaim, Claimed,
                  Faulted);

enum class OrderError {
    None,
    CurrencyNotAvailable,
    NotEnoughCurrency,
    NotAvailable,
    BuyerCantBuy,
    ClaimablePending,
    Canceled,
    SetContextFailed,
    Unanswered  ///< billing gave no answer in time; whether it charged is not known
};
VELKOR_ENUM_NAMES(OrderError, None, CurrencyNotAvailable, NotEnoughCurrency, NotAvailable, BuyerCantBuy,
                  ClaimablePending, Canceled, SetContextFailed, Unanswered);

struct OrderFault {
    OrderError error = OrderError::None;
    std::string reason;  ///< the buyer's, when they refused
};

/// How a purchase ended.
struct OrderResult {
    OrderError error = OrderError::None;
    std::shared_ptr<Order> order;  ///< null when the order was dropped unpaid
};

/// For callers who turn a failed order into an exception; the store itself throws none.
class OrderException : public std::runtime_error {
public:
    explicit OrderException(OrderError error, std::string buyerCantBuyReason = {});

    OrderError Error() const { return _fault.error; }
    const std::string& BuyerCantBuyReason() const { return _fault.reason; }

private:
    OrderFault _fault;
};

/// One purchase, from the request for payment to the claim. Make it with `std::make_shared`.
class Order : public std::enable_shared_from_this<Order> {
public:
    using Callback = std::function<void(Order&)>;

    Order(std::shared_ptr<const IBuyable> article, StoreCurrency paidWith, std::string startedAt = {});

    /// Restores an order that was paid earlier.
    Order(std::shared_ptr<const IBuyable> article, DateTime deliverAt, DateTime deliverNoVipAt,
          DateTime boughtAt, std::optional<DateTime> claimedAt);

    /// Whoever still waits for the payment hears `Canceled`.
    ~Order();

    UniqueId id;
    std::shared_ptr<const IBuyable> buyable;
    StoreCurrency currency = StoreCurrency::Unknown;
    std::string placement;                   ///< where the purchase was started
    int stateHash = 0;                       ///< the buyer's, when the order was paid
    std::optional<DateTime> deliverTime;     ///< with a VIP's speed-up
    std::optional<DateTime> billingAskedAt;  ///< when billing was asked to charge for it
    std::vector<Reward> granted;             ///< what the buyer was given for it, once paid or claimed

    /// Ends when the order is paid or fails. It does not wait for the delivery.
    Task<OrderResult> GetTask();

    OrderState State() const { return _state; }
    bool IsComplete() const { return _state == OrderState::Claimed || _state == OrderState::Faulted; }
    const OrderFault& Faulted() const { return _fault; }
    std::optional<DateTime> BoughtTime() const { return _boughtTime; }
    std::optional<DateTime> DeliverTimeNoVip() const { return _deliverTimeNoVip; }
    std::optional<DateTime> ClaimedTime() const { return _claimedTime; }
    bool Vip() const { return _deliverTimeNoVip.value_or(DateTime()) > deliverTime.value_or(DateTime()); }

    /// Hears every change of state but the one to `Faulted`, for as long as the order lives.
    Order& OnStateChanged(Callback callback);

    /// Called once, as the task ends.
    Order& OnFinished(Callback callback);

    void RequestPayment() { SetState(OrderState::RequestPayment); }
    void WaitPayment() { SetState(OrderState::WaitingPayment); }
    void Deliver() { SetState(OrderState::Delivered); }
    void Claim() { SetState(OrderState::Claimed); }
    void Fault(OrderError error, std::string reason = {});

    /// These two throw std::logic_error when called a second time.
    void Buy(DateTime now, DateTime deliverAt, DateTime deliverNoVipAt);
    void WillClaim(DateTime now);

    std::string ToString() const;

private:
    void SetState(OrderState state);
    void Finish(OrderError error);

    OrderState _state = OrderState::RequestPayment;
    std::optional<DateTime> _boughtTime;
    std::optional<DateTime> _deliverTimeNoVip;
    std::optional<DateTime> _claimedTime;
    OrderFault _fault;
    Event<Order&> _stateChanged;
    Event<Order&> _finished;
    std::optional<OrderError> _outcome;

    /// Only while the outcome is open: a result holds its order, so an order must not hold its result.
    std::optional<TaskSource<OrderResult>> _completion;
};

}  // namespace velkor
