#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "car/race_car_state.h"
#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"

namespace velkor {

template <class T>
struct WireCodec;

/// The state of one race, which its controller keeps and a server sends. A copy shares the cars' records.
struct RaceState {
    enum class State : std::uint16_t { Ready, Waiting, Countdown, InRace, Finished, Aborted };

    /// Seconds for each lap of each car that has completed one; a lap not driven holds 0.
    using LapTimes = OrderedMap<ClientId, std::vector<float>>;
    /// Each car's top speed in m/s.
    using TopSpeeds = OrderedMap<ClientId, float>;

    State currentState = State::Ready;
    float raceTime = 0.0f;                    ///< s
    std::optional<LapTimes> raceEndLapTimes;  ///< set when the race finishes
    /// Set when the race finishes, from the cars' `maxSpeed`, which no other state carries: so a client
    /// keeps the figure of the server, which reports it, rather than its own car's.
    std::optional<TopSpeeds> raceEndTopSpeeds;
    /// When the race ended, in milliseconds since 1970 UTC, by the clock of the server that ran it: the one
    /// time that the server reports to the backend and its clients settle by. None for a race of one machine.
    std::optional<std::int64_t> raceEndUtcMilliseconds;
    OrderedMap<ClientId, std::shared_ptr<RaceCarState>> carStates;

    bool IsOver() const { return currentState == State::Finished || currentState == State::Aborted; }

    /// Null for a car that is not in the race.
    RaceCarState* FindCar(ClientId id) const;
    /// Empty until the race finishes, and for a car that completed no lap.
    std::vector<float> EndLapTimesOf(ClientId id) const;
    /// Null until the race finishes, and for a car that the table lacks.
    const float* EndTopSpeedOf(ClientId id) const;
    /// None until the server that runs the race has stamped its end.
    std::optional<DateTime> EndedAt() const;
    /// To the millisecond, as the wire carries it.
    void StampEnd(DateTime at) { raceEndUtcMilliseconds = at.ToUnixMilliseconds(); }

    void Serialize(INetworkWriter& writer) const;
    void Deserialize(INetworkReader& reader);

    void Wire(auto& field) {
        field(currentState);
        field(raceTime);
        field(carStates);
        field(raceEndLapTimes);
        field(raceEndTopSpeeds);
        field(raceEndUtcMilliseconds);
    }
};

/// A uint16; one past the last state is refused.
template <>
struct WireCodec<RaceState::State> {
    static constexpr std::size_t LeastBytes = sizeof(std::uint16_t);

    static void Write(INetworkWriter& writer, RaceState::State state);
    static void Read(INetworkReader& reader, RaceState::State& state);
};

/// The cars of a race go as their records alone, each keyed by its own id, which may not come twice. States
/// come ten times a second, so reading uses the records that nobody else holds again.
template <>
struct WireCodec<OrderedMap<ClientId, std::shared_ptr<RaceCarState>>> {
    static void Write(INetworkWriter& writer,
                      const OrderedMap<ClientId, std::shared_ptr<RaceCarState>>& cars);
    static void Read(INetworkReader& reader, OrderedMap<ClientId, std::shared_ptr<RaceCarState>>& cars);
};

}  // namespace velkor
