#pragma once

#include <cstdint>

#include "backend/player/player_record.h"

namespace velkor {

/// A player that a connection or a race is using. Every user shares the one copy, so that no change is lost
/// when two connections sign in as the same player.
struct LivePlayer {
    int64_t row = 0;  ///< in the store
    PlayerRecord record;
    bool changed = false;  ///< to be stored with this poll's commit
};

}  // namespace velkor
