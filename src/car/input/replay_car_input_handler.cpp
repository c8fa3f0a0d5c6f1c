#include "car/input/replay_car_input_handler.h"

#include <algorithm>

#include "car/car.h"

namespace velkor {

void ReplayCarInputHandler::SetCarInput() {
    // With the factors that the recorded step ran with: the race's own may have changed between the step and
    // the moment at which the recorded driver last set its input.
    Car().SetInputSnapshot(_currentInput.thrust, _currentInput.steeringAngle, _currentInput.brakeIntensity,
                           _currentInput.rubberBandFactor, _currentInput.statsFactor,
                           _currentInput.slipStreamingFactor);
}

void ReplayCarInputHandler::OnFixedStep() {
    const auto next = std::ranges::find(*_inputs, Car().InputTick() + 1, &UserInput::tick);
    if (next == _inputs->end()) return;
    _currentInput = *next;
    SetCarInput();
}

}  // namespace velkor
