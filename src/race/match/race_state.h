#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "car/race_car_state.h"
#include "engine/core/ordered_map.h"

namespace velkor {

/// The state of one race, which its controller keeps and a server sends. A copy shares the cars' records.
struct RaceState {
    enum class State : std::uint16_t { Ready, Waiting, Countdown, InRace, Finished, Aborted };

    /// Seconds for each lap of each car that has completed one; a lap not driven holds 0.
    using LapTimes = OrderedMap<ClientId, std::vector<float>>;

    State currentState = State::Ready;
    float raceTime = 0.0f;                    ///< s
    std::optional<LapTimes> raceEndLapTimes;  ///< set when the race finishes
    OrderedMap<ClientId, std::shared_ptr<RaceCarState>> carStates;

    bool IsOver() const { return currentState == State::Finished || currentState == State::Aborted; }

    /// Null for a car that is not in the race.
    RaceCarState* FindCar(ClientId id) const;
    /// Empty until the race finishes, and for a car that completed no lap.
    std::vector<float> EndLapTimesOf(ClientId id) const;

    void Serialize(INetworkWriter& writer) const;
    void Deserialize(INetworkReader& reader);
};

}  // namespace velkor
