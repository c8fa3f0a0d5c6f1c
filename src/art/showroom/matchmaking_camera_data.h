#pragma once

#include "engine/io/json_mapping.h"

namespace velkor {

/// What the matchmaking camera leaves to the designer, from "settings/matchmaking_camera_data.json".
struct MatchmakingCameraData {
    /// Of the far clip distance: what lies exactly on that plane flickers in and out of view.
    float backgroundDepth = 0.99f;

    void Fields(auto& field) { field("backgroundDepth", backgroundDepth); }
};

}  // namespace velkor
