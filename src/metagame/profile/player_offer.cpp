#include "metagame/profile/player_offer.h"

#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"

namespace velkor {

bool PlayerOffer::Expired(int durationSeconds) const {
    return Service<WallClock>().UtcNow() >= startsAt.AddSeconds(durationSeconds);
}

bool PlayerOffer::NotSeenOffer() const {
    return Service<Preferences>().GetInt(offerId.ToString()) == 0;
}

void PlayerOffer::PersistAlreadySeen() const {
    Service<Preferences>().SetInt(offerId.ToString(), 1);
    Service<Preferences>().Save();
}

}  // namespace velkor
