/*
 * Draws a random number for each person to decide who reacts, and another to pick the track.
 */
#include "graphics/crowd/audience_manager.h"

#include "engine/core/random.h"
#include "engine/scene/world.h"

namespace velkor {

void AudienceManager::TriggerAnimation(std::span<const AudienceAnimationType> tracks, float percentAffected,
                                       bool loop, bool restartIdle) {
    if (tracks.empty()) return;
    Random& random = Service<Random>();
    for (const Ref<AudiencePerson>& person : peopleArray) {
        if (percentAffected < random.Value() || !person) continue;
        // This has to come before the trigger: it clears the busy flag, without which a one-shot
        // would be refused.
        if (restartIdle) person->StartIdleTrack();
        person->TriggerAnimation(tracks[random.Range(0, static_cast<int>(tracks.size()))], loop);
    }
}

}  // namespace velkor
