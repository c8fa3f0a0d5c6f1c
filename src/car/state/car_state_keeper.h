#pragma once

#include <span>
#include <vector>

#include "car/state/car_state.h"

namespace velkor {

/// Receives every state of a car that crosses the network, so that a match can dump its history.
class ICarStateKeeper {
public:
    virtual ~ICarStateKeeper() = default;

    virtual std::span<const CarState> GetStates() const = 0;
    virtual void Keep(const CarState& state) = 0;
};

/// Keeps every state, oldest first.
class CarStateKeeper final : public ICarStateKeeper {
public:
    std::span<const CarState> GetStates() const override { return _states; }
    void Keep(const CarState& state) override { _states.push_back(state); }

    void Fields(auto& field) { field("states", _states); }

private:
    std::vector<CarState> _states;
};

/// Keeps nothing.
class NullCarStateKeeper final : public ICarStateKeeper {
public:
    std::span<const CarState> GetStates() const override { return {}; }
    void Keep(const CarState&) override {}
};

}  // namespace velkor
