#pragma once

#include <span>
#include <vector>

#include "graphics/crowd/audience_animator.h"

namespace velkor {

/// Makes a track's crowd react.
class AudienceManager : public Component {
public:
    /// About `percentAffected` (0 to 1) of the people each play one of the tracks.
    void TriggerAnimation(std::span<const AudienceAnimationType> tracks, float percentAffected, bool loop,
                          bool restartIdle);

    std::vector<Ref<AudiencePerson>> peopleArray;
};

}  // namespace velkor
