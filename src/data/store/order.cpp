/*
 * Moves one purchase through its states and reports its single outcome twice, to the finished
 * callbacks and through the task. The public steps go through SetState, which tells the listeners
 * and then calls Finish on payment or claim; Fault calls Finish itself. The first outcome stands:
 * later steps still change the state but not the result.
 */
#include "data/store/order.h"

#include "engine/core/log.h"

namespace velkor {

namespace {

void SetOnce(std::optional<DateTime>& time, DateTime value, const char* refusal) {
    if (time) throw std::logic_error(refusal);
    time = value;
}

}  // namespace

// The base is initialised before _fault, so the message is formatted while the reason still holds
// its text.
OrderException::OrderException(OrderError error, std::string buyerCantBuyReason)
    : std::runtime_error(fmt::format("{}: {}", EnumName(error), buyerCantBuyReason)),
      _fault{error, std::move(buyerCantBuyReason)} {}

Order::Order(std::shared_ptr<const IBuyable> article, StoreCurrency paidWith, std::string startedAt)
    : buyable(std::move(article)), currency(paidWith), placement(std::move(startedAt)) {}

Order::Order(std::shared_ptr<const IBuyable> article, DateTime deliverAt, DateTime deliverNoVipAt,
             DateTime boughtAt, std::optional<DateTime> claimedAt)
    : buyable(std::move(article)),
      deliverTime(deliverAt),
      _state(OrderState::PendingDelivery),
      _boughtTime(boughtAt),
      _deliverTimeNoVip(deliverNoVipAt),
      _claimedTime(claimedAt) {}

Order::~Order() {
    // No owner is left by now, so shared_from_this can't be used and the result carries null.
    // After Finish the source is gone and nothing is sent.
    if (_completion) _completion->SetResult(OrderResult{OrderError::Canceled, nullptr});
}

Task<OrderResult> Order::GetTask() {
    if (_outcome) return Completed(OrderResult{*_outcome, shared_from_this()});
    if (!_completion) _completion.emplace();
    return _completion->GetTask();
}

Order& Order::OnStateChanged(Callback callback) {
    _stateChanged.Connect(std::move(callback));
    return *this;
}

Order& Order::OnFinished(Callback callback) {
    _finished.Connect(std::move(callback));
    return *this;
}

void Order::Buy(DateTime now, DateTime deliverAt, DateTime deliverNoVipAt) {
    // Comes first, so that a second call throws before deliverTime is overwritten.
    SetOnce(_boughtTime, now, "Can't change bought time");
    deliverTime = deliverAt;
    SetOnce(_deliverTimeNoVip, deliverNoVipAt, "Can't change deliver time");
    SetState(OrderState::PendingDelivery);
}

void Order::WillClaim(DateTime now) {
    SetOnce(_claimedTime, now, "Can't change claimed time");
    SetState(OrderState::WillClaim);
}

void Order::Fault(OrderError error, std::string reason) {
    // Cleared before the change, so that state listeners don't hear of Faulted. The fault is
    // stored before Finish, so that finished listeners can read it.
    _stateChanged.Clear();
    _fault = {error, std::move(reason)};
    SetState(OrderState::Faulted);
    Finish(error);
}

std::string Order::ToString() const {
    return fmt::format("Order [Buyable={}, State={}, Error=({}, {}), UniqueId={}]",
                       buyable ? buyable->GetUniqueId().ToString() : "", EnumName(_state),
                       EnumName(_fault.error), _fault.reason, id);
}

void Order::SetState(OrderState state) {
    if (state == _state) return;
    const auto self = shared_from_this();  // a listener may drop the order from its collection
    _state = state;
    _stateChanged.Raise(*this);
    Log::Info("state {} _taskCompletion.Task.IsCompleted {}", EnumName(state), _outcome ? "True" : "False");
    // Stops here when the order was paid earlier, or when a listener faulted it during the Raise
    // above.
    if (_outcome) return;
    if (state == OrderState::Claimed) _stateChanged.Clear();
    if (state == OrderState::PendingDelivery || state == OrderState::Claimed) Finish(OrderError::None);
}

void Order::Finish(OrderError error) {
    if (_outcome) return;
    const OrderResult result{error, shared_from_this()};
    // Set before the listeners run: a nested Finish then returns at once, and GetTask called from
    // a listener gives a completed task.
    _outcome = error;
    _finished.Raise(*this);
    if (const auto completion = std::exchange(_completion, std::nullopt)) completion->SetResult(result);
}

}  // namespace velkor
