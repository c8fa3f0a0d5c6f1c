#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace velkor {

/// A car's pose at one end of a fixed step; a visual interpolates between two of them.
struct TransformData {
    double time = 0.0;  ///< s of the fixed-step clock; 0 until the pose has been taken
    Vector3 position;   ///< m, at road level
    Quaternion rotation;
};

}  // namespace velkor
