#pragma once

#include <memory>
#include <vector>

#include "car/input/car_input_handler.h"
#include "car/state/user_input.h"

namespace velkor {

/// Repeats the inputs of a recording, tick by tick, whether it is enabled or not.
class ReplayCarInputHandler final : public ACarInputHandler {
public:
    explicit ReplayCarInputHandler(std::shared_ptr<const std::vector<UserInput>> inputs)
        : _inputs(std::move(inputs)) {}

    void SetCarInput() override;

private:
    void OnFixedStep() override;

    std::shared_ptr<const std::vector<UserInput>> _inputs;
    UserInput _currentInput;
};

}  // namespace velkor
