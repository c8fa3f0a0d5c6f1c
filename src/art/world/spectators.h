#pragma once

#include <span>
#include <vector>

#include "engine/math/color.h"

namespace velkor {

class AudienceManager;
class SceneObject;
struct TrackPose;

/// Fills stands with a moving crowd. Each block of stands takes two draw calls, and none from afar.
AudienceManager& AddSpectators(SceneObject& parent, std::span<const std::vector<TrackPose>> blocks,
                               Color seatColor);

}  // namespace velkor
