/*
 * Ranks cars by the lap times kept here and by the finished flag and progress in their race
 * states. OrderIdsByRaceProgress fills _order with raw pointers to those states, and the lookups
 * by index read it, so it must run first and again whenever the cars or their progress change.
 */
#include "race/controllers/race_standings.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace velkor {

void RaceStandings::AddCar(ClientId id, int lapCount) {
    _lapTimes[id].assign(std::max(lapCount, 0), 0.0f);
    _order.reserve(_lapTimes.size());
}

void RaceStandings::RegisterLapTime(const RaceCarState& car) {
    std::vector<float>& laps = _lapTimes.at(car.clientId);
    // Lap 1 goes into slot 0. In a race of three laps, lap 3 fills slot 2 and lap 4 is dropped.
    if (car.lap >= 1 && std::cmp_less_equal(car.lap, laps.size())) laps[car.lap - 1] = car.lastLapTime;
}

float RaceStandings::GetLapsTotalTime(ClientId id) const {
    const std::vector<float>* laps = FindValue(_lapTimes, id);
    return laps ? std::accumulate(laps->begin(), laps->end(), 0.0f) : 0.0f;
}

RaceState::LapTimes RaceStandings::LapTimes() const {
    RaceState::LapTimes driven;
    for (const auto& [id, laps] : _lapTimes) {
        // Laps not yet driven stay in the list as 0, so one lap of 61 s out of three gives 61, 0,
        // 0.
        if (GetLapsTotalTime(id) > 0.0f) driven.emplace(id, laps);
    }
    return driven;
}

void RaceStandings::OrderIdsByRaceProgress(const RaceState& state) {
    // An insertion sort: stable like std::stable_sort, but without its buffer.
    _order.clear();
    for (const auto& [id, car] : state.carStates) {
        // Each car goes in behind the last that it does not lead, the cars that it leads moving back a place.
        std::size_t place = _order.size();
        _order.push_back(car.get());
        // With progress 0.2, 0.5 and 0.4, the second car moves ahead of the first, then the third
        // passes only the 0.2, giving 0.5, 0.4, 0.2.
        for (; place > 0 && Leads(*car, *_order[place - 1]); --place) _order[place] = _order[place - 1];
        _order[place] = car.get();
    }
}

// The index must lie within the order, so an empty order has no valid one.
const RaceCarState& RaceStandings::GetCarAhead(size_t index) const {
    return *(index == 0 || _order[index - 1]->finished ? _order[index] : _order[index - 1]);
}

size_t RaceStandings::GetFirstUnfinishedCarIndex() const {
    size_t index = 0;
    while (index + 1 < _order.size() && _order[index]->finished) ++index;
    return index;
}

bool RaceStandings::Leads(const RaceCarState& a, const RaceCarState& b) const {
    if (a.finished != b.finished) return a.finished;
    if (a.finished) return GetLapsTotalTime(a.clientId) < GetLapsTotalTime(b.clientId);
    return a.raceProgress > b.raceProgress;
}

}  // namespace velkor
