#pragma once

#include "car/input/car_input_handler_factory.h"

namespace velkor {

/// Lets a bot drive the local player's car, where there is no player.
class BotInputHandlerFactory final : public ICarInputHandlerFactory {
public:
    ACarInputHandler* AddInputHandler(ICar& car) override;
};

}  // namespace velkor
