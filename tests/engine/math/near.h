#pragma once

#include <gmock/gmock.h>

#include "engine/math/vector.h"

namespace velkor {

/// Matches a vector within a distance of another.
MATCHER_P2(IsWithin, tolerance, expected, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.z;
    return Distance(arg, expected) <= tolerance;
}

inline auto IsAt(float x, float y, float z, float tolerance = 1e-3f) {
    return IsWithin(tolerance, Vector3{x, y, z});
}

}  // namespace velkor
