#pragma once

#include <span>
#include <vector>

#include "car/state/user_input.h"

namespace velkor {

/// The inputs of a predicted car that wait to go to the server: the car posts one with each step, and the
/// race's link to the server drains them at its own rate.
class InputOutbox {
public:
    void Reserve(size_t inputs) { _pending.reserve(inputs); }
    void Post(const UserInput& input) { _pending.push_back(input); }
    size_t Size() const { return _pending.size(); }

    /// Hands what is pending to `send`, oldest first, unless nothing is, and forgets it.
    template <class Send>
    void Drain(Send&& send) {
        if (_pending.empty()) return;
        send(std::span<const UserInput>(_pending));
        _pending.clear();
    }

private:
    std::vector<UserInput> _pending;
};

}  // namespace velkor
