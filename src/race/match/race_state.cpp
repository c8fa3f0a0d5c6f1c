/*
 * Looks up cars and end results in a race's state and carries that state over the wire.
 * `Serialize` and `Deserialize` both follow the field order of `RaceState::Wire`, and the codecs
 * here handle the two fields with rules of their own: the state's range, and the cars' unique ids
 * and reused records.
 */
#include "race/match/race_state.h"

#include "engine/core/find_by_walk.h"
#include "transport/wire_fields.h"

namespace velkor {
namespace {

constexpr size_t UsualMostCars = 8;

}  // namespace

// The record stays owned by `carStates`. Do not keep the pointer across `Deserialize`, which may
// drop the record or fill it with another car.
RaceCarState* RaceState::FindCar(ClientId id) const {
    const auto* car = FindValueByWalk(carStates, id);
    return car ? car->get() : nullptr;
}

std::vector<float> RaceState::EndLapTimesOf(ClientId id) const {
    const auto* laps = raceEndLapTimes ? FindValue(*raceEndLapTimes, id) : nullptr;
    return laps ? *laps : std::vector<float>();
}

const float* RaceState::EndTopSpeedOf(ClientId id) const {
    return raceEndTopSpeeds ? FindValue(*raceEndTopSpeeds, id) : nullptr;
}

std::optional<DateTime> RaceState::EndedAt() const {
    if (!raceEndUtcMilliseconds) return std::nullopt;
    return DateTime::UnixEpoch + TimeSpan::FromTicks(*raceEndUtcMilliseconds * TimeSpan::TicksPerMillisecond);
}

void RaceState::Serialize(INetworkWriter& writer) const {
    WriteWire(writer, *this);
}

void RaceState::Deserialize(INetworkReader& reader) {
    ReadWire(reader, *this);
}

void WireCodec<RaceState::State>::Write(INetworkWriter& writer, RaceState::State state) {
    writer.Write(static_cast<std::uint16_t>(state));
}

void WireCodec<RaceState::State>::Read(INetworkReader& reader, RaceState::State& state) {
    state = static_cast<RaceState::State>(reader.ReadUInt16());
    // The check relies on `Aborted` being the last enumerator: 5 passes and 6 throws. A state
    // added after it would be refused until this line changes.
    if (state > RaceState::State::Aborted) throw WireError("Unknown race state");
}

void WireCodec<OrderedMap<ClientId, std::shared_ptr<RaceCarState>>>::Write(
    INetworkWriter& writer, const OrderedMap<ClientId, std::shared_ptr<RaceCarState>>& cars) {
    writer.Write(static_cast<std::int32_t>(cars.size()));
    // The map's key is not sent; the reader takes it from the record's `clientId`, so the two must
    // agree.
    for (const auto& [id, car] : cars) WriteWire(writer, *car);
}

void WireCodec<OrderedMap<ClientId, std::shared_ptr<RaceCarState>>>::Read(
    INetworkReader& reader, OrderedMap<ClientId, std::shared_ptr<RaceCarState>>& cars) {
    std::array<std::shared_ptr<RaceCarState>, UsualMostCars> spare;
    size_t spareCount = 0;
    for (const auto& [id, car] : cars) {
        // Copies of a `RaceState` share these records, so overwriting one that a copy still holds
        // would change that copy too. The inner `state` can be shared separately and needs its own
        // test.
        if (spareCount < spare.size() && car.use_count() == 1 && car->state.use_count() == 1)
            spare[spareCount++] = car;
    }
    // The spares outlive this, since the array holds a second reference to each.
    cars.clear();

    for (size_t left = reader.ReadCount(CarState::WireSize); left > 0; --left) {
        const auto car = spareCount > 0 ? spare[--spareCount] : std::make_shared<RaceCarState>();
        ReadWire(reader, *car);
        if (!cars.emplace(car->clientId, car).second) throw WireError("Two cars have the same id");
    }
}

}  // namespace velkor
