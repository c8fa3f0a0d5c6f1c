/*
 * Hands the kept rewards to the profile, leaving none for a second call.
 */
#include "metagame/profile/player_match_rewards.h"

#include "metagame/profile/private_profile.h"

namespace velkor {

void PlayerMatchRewards::ConsumeRewards(PrivateProfile& profile) {
    profile.ApplyRewards(std::exchange(_rewards, {}));
}

}  // namespace velkor
