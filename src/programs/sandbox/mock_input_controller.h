#pragma once

#include "car/input/car_input_handler.h"
#include "car/input/digital_input_controller.h"
#include "engine/scene/time.h"

namespace velkor::sandbox {

/// Feeds a race car's input handler from W, A, S and D, where there is no HUD to do it.
class MockInputController final : public Component {
public:
    explicit MockInputController(ACarInputHandler& handler) : _handler(handler) {}

private:
    void OnUpdate() override {
        _inputController.HandleKeys({}, Time::Delta());
        _handler->SetInputDirection(_inputController.Direction().x, _inputController.Direction().y);
    }

    Ref<ACarInputHandler> _handler;
    DigitalInputController _inputController{{.bothInput = 1.2f}};
};

}  // namespace velkor::sandbox
