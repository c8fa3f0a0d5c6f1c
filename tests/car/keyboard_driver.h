#pragma once

#include <deque>

#include "car/assists/steering_assist.h"
#include "data/input/input_calibration_data.h"

namespace velkor {

class ACarInputHandler;
class AssistConfig;
class ICar;

/// A casual player on the keyboard: never off the throttle, late to react, and with only left and right.
class KeyboardDriver {
public:
    /// With every assist at its default level.
    KeyboardDriver(ICar& car, const AssistConfig& assists, InputLeftRightCalibrationData ramp,
                   int reactionSteps);

    /// Before each fixed step.
    void Drive();

    /// -1 for left, 1 for right, or 0.
    static int ChooseKey(ICar& car);

private:
    ICar& _car;
    ACarInputHandler& _handler;
    InputLeftRightCalibrationData _ramp;
    std::deque<int> _keys;  ///< chosen but not pressed yet: -1, 0 or 1
    float _wheel = 0.0f;
};

}  // namespace velkor
