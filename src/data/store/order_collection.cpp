/*
 * Holds shared orders in the order they were added and passes their events on as its own. Add
 * connects the relays, and the other removals all go through RemoveWhere, so Removed is raised in
 * one place.
 */
#include "data/store/order_collection.h"

#include <algorithm>

#include "engine/core/text.h"

namespace velkor {

bool OrderCollection::Add(std::shared_ptr<Order> order) {
    if (Contains(*order)) return false;
    _orders.push_back(order);
    // Connected before Added is raised, so a state change made by an Added listener is already
    // relayed.
    order->OnStateChanged(RelayTo(StateChanged)).OnFinished(RelayTo(Finished));
    Added.Raise(*order);
    return true;
}

bool OrderCollection::Remove(const Order& order) {
    return RemoveWhere([&order](const Order& held) { return &held == &order; }) > 0;
}

int OrderCollection::RemoveWhere(const std::function<bool(const Order&)>& matches) {
    // Kept orders move to the front and both parts keep their sequence: with B and D matching, A B
    // C D becomes A C, then B D.
    const auto tail =
        std::ranges::stable_partition(_orders, [&](const auto& order) { return !matches(*order); });
    // This copy keeps the orders alive past the erase, and lets listeners change the collection
    // during the loop.
    const std::vector removed(tail.begin(), tail.end());
    _orders.erase(tail.begin(), tail.end());
    for (const auto& order : removed) Removed.Raise(*order);
    return static_cast<int>(removed.size());
}

void OrderCollection::Clear() {
    RemoveWhere([](const Order&) { return true; });
}

bool OrderCollection::Contains(const Order& order) const {
    return std::ranges::any_of(_orders, [&order](const auto& held) { return held.get() == &order; });
}

std::string OrderCollection::ToString() const {
    std::vector<std::string> texts;
    for (const auto& order : _orders) texts.push_back(order->ToString());
    return fmt::format("OrderCollection [{}]", Text::Join(texts, ","));
}

Order::Callback OrderCollection::RelayTo(const Event<Order&>& event) const {
    return [&event, alive = std::weak_ptr(_alive)](Order& order) {
        if (!alive.expired()) event.Raise(order);
    };
}

}  // namespace velkor
