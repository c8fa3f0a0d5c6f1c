#pragma once

#include "engine/math/rect.h"

namespace velkor {

/// The part of the screen that no notch covers: `Service<SafeAreaUtils>()`. It can act out a few phones.
class SafeAreaUtils {
public:
    enum class SimulatedDeviceType { None, iPhoneX, iPhoneXsMax, Pixel3XL, OneVision, Notchless };

    Rect GetSafeArea() const;  ///< pixels
    float GetNormalizedHeight() const;
    Vector2 VerticalOffset() const;    ///< the insets at the top and the bottom
    Vector2 HorizontalOffset() const;  ///< the insets at the right and the left

    SimulatedDeviceType simulatedDevice = SimulatedDeviceType::None;
};

}  // namespace velkor
