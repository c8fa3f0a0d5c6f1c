#pragma once

#include "foundation/info/player_identity.h"

/// The player-id service. It has nothing to start, as the id comes from signing in.
namespace velkor::ZUNOV {

inline std::string GetPlayerId() {
    return Kelvo::PlayerProfile::PlayerId();
}

}  // namespace velkor::ZUNOV
