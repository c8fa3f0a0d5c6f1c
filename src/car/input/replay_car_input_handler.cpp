#include "car/input/replay_car_input_handler.h"

#include <algorithm>

#include "car/car.h"

namespace velkor {

void ReplayCarInputHandler::SetCarInput() {
    Car().SetInput(_currentInput.thrust, _currentInput.steeringAngle, _currentInput.brakeIntensity);
}

void ReplayCarInputHandler::OnFixedStep() {
    const auto next = std::ranges::find(*_inputs, Car().InputTick() + 1, &UserInput::tick);
    if (next == _inputs->end()) return;
    _currentInput = *next;
    SetCarInput();
}

}  // namespace velkor
