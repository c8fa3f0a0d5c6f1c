#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "race/match/driver_info.h"

namespace velkor {

/// What happened in a race that is over, as its controller raises it once: the one record from which the
/// podium, the rewards and the statistics are made.
struct RaceOutcome {
    struct Racer {
        ClientId clientId = 0;
        std::string name;
        int position = 0;             ///< 1 wins; 0 unplaced
        std::vector<float> lapTimes;  ///< s, in the order driven; a lap not driven holds 0
        bool isBot = false;
        bool finished = false;
        /// Left before the end: the results keep the seat, but its laps were not the player's.
        bool left = false;
        float maxSpeed = 0.0f;  ///< m/s

        /// s; none before a lap was completed.
        std::optional<float> BestLap() const;
    };

    bool aborted = false;
    /// The local player's finish was a photo finish, which had played to its end before this was raised.
    bool photoFinish = false;
    float raceTime = 0.0f;  ///< s
    /// When the server that ran the race saw it end; none for a race of this machine alone.
    std::optional<DateTime> endedAt;
    std::vector<Racer> racers;  ///< in the order of the race state, those who left last
    /// The rows of the results for those who stayed to the end, with their decks, as the podium lists them.
    std::vector<DriverInfo> drivers;

    /// Null for a car that was never in the race.
    const Racer* Find(ClientId id) const;
};

}  // namespace velkor
