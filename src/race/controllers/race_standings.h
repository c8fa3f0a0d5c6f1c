#pragma once

#include <span>
#include <vector>

#include "race/match/race_state.h"

namespace velkor {

/// The lap times of a race's cars, and the order that they and the cars' progress give.
class RaceStandings {
public:
    /// Makes room for the car's laps, so that nothing is allocated while it races.
    void AddCar(ClientId id, int lapCount);

    /// Records the car's last lap, unless it was driven after the finish.
    void RegisterLapTime(const RaceCarState& car);
    float GetLapsTotalTime(ClientId id) const;
    /// Of the cars that have completed a lap.
    RaceState::LapTimes LapTimes() const;

    /// Finished cars lead, by their total time, and the rest follow by progress. Ties keep the order of
    /// `state`.
    void OrderIdsByRaceProgress(const RaceState& state);

    // These three hold until a car leaves the race.
    std::span<RaceCarState* const> Order() const { return _order; }
    /// The car that the one at `index` chases: itself when it leads or the car before it has finished.
    const RaceCarState& GetCarAhead(size_t index) const;
    ClientId GetCarAheadId(size_t index) const { return GetCarAhead(index).clientId; }
    /// The last index when all have finished.
    size_t GetFirstUnfinishedCarIndex() const;

private:
    bool Leads(const RaceCarState& a, const RaceCarState& b) const;

    RaceState::LapTimes _lapTimes;
    std::vector<RaceCarState*> _order;
};

}  // namespace velkor
