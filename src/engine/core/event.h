#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace velkor {

/// Keeps one handler connected to an event. It disconnects when dropped, and may outlive the event.
class [[nodiscard]] Subscription {
public:
    struct Connection {
        bool connected = true;
    };

    Subscription() = default;
    explicit Subscription(std::shared_ptr<Connection> connection) : _connection(std::move(connection)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription other) noexcept {
        _connection.swap(other._connection);
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto connection = std::move(_connection)) connection->connected = false;
    }

    explicit operator bool() const { return _connection != nullptr; }

private:
    std::shared_ptr<Connection> _connection;
};

/// Subscriptions that end together.
class Subscriptions {
public:
    void operator+=(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

    // A handler's captures may own this bag, so it is emptied before any of them is released.
    void Clear() { auto ended = std::move(_subscriptions); }

private:
    std::vector<Subscription> _subscriptions;
};

/// Calls its handlers in the order they subscribed. A handler may subscribe (the newcomer hears the next
/// raise), unsubscribe, raise again or destroy the event's owner.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Subscription Subscribe(Handler handler) const { return Subscription(Add(std::move(handler))); }

    /// Connects a handler for as long as the event lives: for wiring between parts that die together.
    void Connect(Handler handler) const {
        auto slot = Add(std::move(handler));
        _state->permanent.push_back(std::move(slot));
    }

    void Raise(Args... args) const {
        if (!_state) return;
        const Raising raising(_state);
        const auto& slots = raising.state->slots;
        for (size_t i = 0, count = slots.size(); i < count; ++i) {
            if (auto slot = slots[i].lock(); slot && slot->connected) slot->handler(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

    bool HasHandlers() const {
        return _state && std::ranges::any_of(_state->slots, [](const auto& slot) { return !slot.expired(); });
    }

    /// Disconnects every handler.
    void Clear() {
        const auto state = std::move(_state);
        if (!state) return;
        for (const auto& weak : state->slots) {
            if (auto slot = weak.lock()) slot->connected = false;
        }
    }

private:
    struct Slot : Subscription::Connection {
        Handler handler;
    };

    struct State {
        std::vector<std::weak_ptr<Slot>> slots;
        std::vector<std::shared_ptr<Slot>> permanent;
        int raises = 0;  ///< in progress; the slots keep their places meanwhile
    };

    struct Raising {
        explicit Raising(std::shared_ptr<State> raised) : state(std::move(raised)) { ++state->raises; }
        ~Raising() { --state->raises; }
        std::shared_ptr<State> state;
    };

    std::shared_ptr<Slot> Add(Handler handler) const {
        if (!_state) _state = std::make_shared<State>();
        if (_state->raises == 0)
            std::erase_if(_state->slots, [](const auto& slot) { return slot.expired(); });
        auto slot = std::make_shared<Slot>();
        slot->connected = handler != nullptr;
        slot->handler = std::move(handler);
        _state->slots.push_back(slot);
        return slot;
    }

    mutable std::shared_ptr<State> _state;  ///< listening does not change the event's owner
};

}  // namespace velkor
