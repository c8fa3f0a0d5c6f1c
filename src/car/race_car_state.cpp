#include "car/race_car_state.h"

#include "transport/unique_id_net_extensions.h"

namespace velkor {

void RaceCarState::Serialize(INetworkWriter& writer) const {
    writer.Write(lap);
    writer.Write(rank);
    writer.Write(lapTime);
    writer.Write(lastLapTime);
    writer.Write(clientId);
    writer.Write(raceProgress);
    state->Serialize(writer);
    writer.Write(finished);
    writer.Write(checkpoint);
    writer.Write(energy);
    writer.Write(static_cast<std::int32_t>(abilitiesCooldown.size()));
    for (const float cooldown : abilitiesCooldown) writer.Write(cooldown);
    WriteUniqueIds(writer, affectingIds);
}

void RaceCarState::Deserialize(INetworkReader& reader) {
    lap = reader.ReadInt32();
    rank = reader.ReadInt32();
    lapTime = reader.ReadSingle();
    lastLapTime = reader.ReadSingle();
    clientId = reader.ReadInt16();
    raceProgress = reader.ReadSingle();
    state->Deserialize(reader);
    finished = reader.ReadBoolean();
    checkpoint = reader.ReadInt32();
    energy = reader.ReadSingle();
    abilitiesCooldown.resize(reader.ReadCount(sizeof(float)));
    for (float& cooldown : abilitiesCooldown) cooldown = reader.ReadSingle();
    ReadUniqueIds(reader, affectingIds);
}

}  // namespace velkor
