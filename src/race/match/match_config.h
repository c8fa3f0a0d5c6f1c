#pragma once

#include "data/game_data.h"
#include "foundation/unique_id.h"

namespace velkor {

/// The rules of one race, and the start timings that client and server agree on.
struct MatchConfig {
    // Seconds.
    static constexpr float ExpectedLoadTime = 1.0f;
    static constexpr float TrackPreviewTime = 3.0f;  ///< before a client says that it is ready
    static constexpr float CarsPreviewTime = 4.0f;
    static constexpr float CountdownDisplayTime = 3.0f;
    static constexpr float TotalCountdownTime = ExpectedLoadTime + CarsPreviewTime + CountdownDisplayTime;

    GameMode gameMode = GameMode::Versus;
    UniqueId matchId;
    UniqueId tourId;
    UniqueId trackId;
    std::shared_ptr<const GameData::AbilityConfig> abilityConfig;  ///< without one there are no abilities
    int numberOfLaps = 1;
};

}  // namespace velkor
