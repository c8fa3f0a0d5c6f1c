/*
 * Answers questions about a finished race by walking its short lists.
 */
#include "race/match/race_outcome.h"

#include <algorithm>

namespace velkor {

std::optional<float> RaceOutcome::Racer::BestLap() const {
    std::optional<float> best;
    for (const float lap : lapTimes) {
        // Times of 0, 62.5 and 61.0 give 61.0, as the 0 is no lap.
        if (lap > 0.0f && (!best || lap < *best)) best = lap;
    }
    return best;
}

const RaceOutcome::Racer* RaceOutcome::Find(ClientId id) const {
    const auto racer = std::ranges::find(racers, id, &Racer::clientId);
    // Points into `racers`, so it lasts only until that vector changes.
    return racer == racers.end() ? nullptr : &*racer;
}

}  // namespace velkor
