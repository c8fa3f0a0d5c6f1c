/*
 * Tells whether an offer's time has run out; the end moment itself counts as expired.
 */
#include "metagame/profile/player_offer.h"

#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"

namespace velkor {

bool PlayerOffer::Expired(int durationSeconds) const {
    return Service<WallClock>().UtcNow() >= startsAt.AddSeconds(durationSeconds);
}

}  // namespace velkor
