#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/store/order.h"

namespace velkor {

/// A buyer's orders, each at most once.
class OrderCollection {
public:
    OrderCollection() = default;
    OrderCollection(const OrderCollection&) = delete;
    OrderCollection& operator=(const OrderCollection&) = delete;

    Event<Order&> Added;
    Event<Order&> Removed;

    /// Passed on from every order that was ever added, also after its removal.
    Event<Order&> StateChanged;
    Event<Order&> Finished;

    /// False when there was nothing to do.
    bool Add(std::shared_ptr<Order> order);
    bool Remove(const Order& order);

    /// These return how many they removed.
    int RemoveWhere(const std::function<bool(const Order&)>& matches);
    int RemoveFinished() { return RemoveWhere(&Order::IsComplete); }
    void Clear();

    bool Contains(const Order& order) const;
    size_t Count() const { return _orders.size(); }
    auto begin() const { return _orders.begin(); }
    auto end() const { return _orders.end(); }

    std::string ToString() const;

private:
    Order::Callback RelayTo(const Event<Order&>& event) const;

    std::vector<std::shared_ptr<Order>> _orders;
    std::shared_ptr<bool> _alive = std::make_shared<bool>();  ///< an order may outlive its collection
};

}  // namespace velkor
