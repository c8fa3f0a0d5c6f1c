#include "race/match/race_state.h"

#include "transport/wire_fields.h"

namespace velkor {
namespace {

constexpr size_t UsualMostCars = 8;

}  // namespace

RaceCarState* RaceState::FindCar(ClientId id) const {
    const auto* car = FindValue(carStates, id);
    return car ? car->get() : nullptr;
}

std::vector<float> RaceState::EndLapTimesOf(ClientId id) const {
    const auto* laps = raceEndLapTimes ? FindValue(*raceEndLapTimes, id) : nullptr;
    return laps ? *laps : std::vector<float>();
}

void RaceState::Serialize(INetworkWriter& writer) const {
    writer.Write(static_cast<std::uint16_t>(currentState));
    writer.Write(raceTime);
    writer.Write(static_cast<std::int32_t>(carStates.size()));
    for (const auto& [id, car] : carStates) WriteWire(writer, *car);
    WriteWire(writer, raceEndLapTimes);
}

void RaceState::Deserialize(INetworkReader& reader) {
    currentState = static_cast<State>(reader.ReadUInt16());
    if (currentState > State::Aborted) throw WireError("Unknown race state");
    raceTime = reader.ReadSingle();

    // States come ten times a second, so the records that nobody else holds are used again.
    std::array<std::shared_ptr<RaceCarState>, UsualMostCars> spare;
    size_t spareCount = 0;
    for (const auto& [id, car] : carStates) {
        if (spareCount < spare.size() && car.use_count() == 1 && car->state.use_count() == 1)
            spare[spareCount++] = car;
    }
    carStates.clear();

    for (size_t left = reader.ReadCount(CarState::WireSize); left > 0; --left) {
        const auto car = spareCount > 0 ? spare[--spareCount] : std::make_shared<RaceCarState>();
        ReadWire(reader, *car);
        if (!carStates.emplace(car->clientId, car).second) throw WireError("Two cars have the same id");
    }
    ReadWire(reader, raceEndLapTimes);
}

}  // namespace velkor
