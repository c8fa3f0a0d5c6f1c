#pragma once

#include <memory>
#include <vector>

#include "car/state/user_input.h"

namespace velkor {

class ACarInputHandler;
class ICar;

/// Gives the local player's car its driver.
class ICarInputHandlerFactory {
public:
    virtual ~ICarInputHandlerFactory() = default;

    /// Adds a handler to the car's object; null when there is to be none.
    virtual ACarInputHandler* AddInputHandler(ICar& car) = 0;
};

/// The player drives.
class ArcadeCarInputHandlerFactory final : public ICarInputHandlerFactory {
public:
    ACarInputHandler* AddInputHandler(ICar& car) override;
};

/// A recording drives.
class ReplayCarInputHandlerFactory final : public ICarInputHandlerFactory {
public:
    explicit ReplayCarInputHandlerFactory(std::shared_ptr<const std::vector<UserInput>> inputs)
        : _inputs(std::move(inputs)) {}

    ACarInputHandler* AddInputHandler(ICar& car) override;

private:
    std::shared_ptr<const std::vector<UserInput>> _inputs;
};

/// Nobody drives.
class NullCarInputHandlerFactory final : public ICarInputHandlerFactory {
public:
    ACarInputHandler* AddInputHandler(ICar&) override { return nullptr; }
};

}  // namespace velkor
