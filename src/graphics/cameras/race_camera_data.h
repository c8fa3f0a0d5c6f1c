#pragma once

#include "engine/io/json_mapping.h"
#include "engine/math/curve.h"

namespace velkor {

/// What the race cameras leave to the designer, from "settings/race_camera_data.json".
struct RaceCameraData {
    /// From the car's speed, as a share of full speed, to how far the top-down camera has moved from its
    /// distance at rest towards its distance at full speed.
    Curve speedOffsetCurve = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float lowChaseExtraDistance =
        1.7f;  ///< m behind the low chase camera's preset, to keep a long tail in view
    float lowChaseExtraHeight = 0.65f;  ///< m above it, to see the road over the roof

    void Fields(auto& field) {
        field("speedOffsetCurve", speedOffsetCurve);
        field("lowChaseExtraDistance", lowChaseExtraDistance);
        field("lowChaseExtraHeight", lowChaseExtraHeight);
    }
};

}  // namespace velkor
