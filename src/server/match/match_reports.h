#pragma once

#include <optional>
#include <vector>

#include "data/race/game_mode.h"
#include "engine/core/date_time.h"
#include "foundation/unique_id.h"

/// What a match tells the backend.
namespace velkor {

struct PlayerStartState {
    UniqueId publicId;
    bool isBot = false;
    UniqueId carId;
};

/// Every seat is taken, so the entry fees are due.
struct RaceStartState {
    UniqueId matchId;
    UniqueId tour;
    GameMode mode = GameMode::Versus;
    std::vector<PlayerStartState> players;
};

struct PlayerEndState {
    UniqueId publicId;
    bool isBot = false;
    int rank = 0;
    std::vector<float> lapTimes;  ///< s
    float maxSpeed = 0.0f;        ///< m/s
    int power = 0;
};

/// The results. A match that nobody joined has no players.
struct RaceEndState {
    UniqueId matchId;
    UniqueId tour;
    GameMode mode = GameMode::Versus;
    std::vector<PlayerEndState> players;
    std::optional<DateTime> endedAt;  ///< by the server's clock
};

}  // namespace velkor
