#pragma once

#include "engine/core/enum_names.h"

namespace velkor {

/// A way to steer. The accelerometer is the tilt family; all the others are the left/right family.
enum class ControlType {
    None,
    LeftRightOpposingSide,
    Accelerometer,
    Keyboard,
    LeftRightSameSide,
    LeftRightOpposingSideBothToBrake,
    LeftRightOpposingSideLessArea
};
VELKOR_ENUM_NAMES(ControlType, None, LeftRightOpposingSide, Accelerometer, Keyboard, LeftRightSameSide,
                  LeftRightOpposingSideBothToBrake, LeftRightOpposingSideLessArea);

}  // namespace velkor
