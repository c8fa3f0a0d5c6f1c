#pragma once

#include "engine/math/vector.h"

namespace velkor {

/// The spring and damper of one wheel.
struct SuspensionTuning {
    float springMaxLength = 0.4f;      ///< m at rest
    float springStrength = 50000.0f;   ///< N/m; also the most that a wheel pushes, in N
    float damperStrength = 100000.0f;  ///< N per m of compression gained in one step
};

/// The shape of a car as its physics sees it, in metres from the point on the road under its middle.
struct CarChassis {
    Vector3 boxSize{1.9f, 1.0f, 4.2f};
    Vector3 boxCenter{0.0f, 0.7f, 0.0f};         ///< also the centre of mass
    Vector3 frontRightWheel{0.8f, 0.35f, 1.2f};  ///< the other three mirror it
    SuspensionTuning suspension;
};

}  // namespace velkor
