#include "net/messages/gameplay_messages.h"

#include "transport/unique_id_net_extensions.h"

namespace velkor {

void ConnectionErrorMessage::Serialize(INetworkWriter& writer) const {
    writer.Write(code);
    writer.Write(message);
}

void ConnectionErrorMessage::Deserialize(INetworkReader& reader) {
    code = reader.ReadInt32();
    message = reader.ReadString().value_or("");
}

void RequestJoinMatchMessage::Serialize(INetworkWriter& writer) const {
    WriteUniqueId(writer, matchId);
    WriteUniqueId(writer, publicId);
    writer.Write(playerName);
    WriteUniqueId(writer, selectedCar);
}

void RequestJoinMatchMessage::Deserialize(INetworkReader& reader) {
    matchId = ReadUniqueId(reader);
    publicId = ReadUniqueId(reader);
    playerName = reader.ReadString();
    selectedCar = ReadUniqueId(reader);
}

void PrepareMatchMessage::Serialize(INetworkWriter& writer) const {
    WriteUniqueId(writer, trackId);
    writer.Write(serverTime);
}

void PrepareMatchMessage::Deserialize(INetworkReader& reader) {
    trackId = ReadUniqueId(reader);
    serverTime = reader.ReadSingle();
}

void JoinedMatchMessage::Serialize(INetworkWriter& writer) const {
    profile.Serialize(writer);
    writer.Write(spawnSlot);
    writer.Write(clientId);
}

void JoinedMatchMessage::Deserialize(INetworkReader& reader) {
    profile.Deserialize(reader);
    spawnSlot = reader.ReadInt32();
    clientId = reader.ReadInt16();
}

void LeftMatchMessage::Serialize(INetworkWriter& writer) const {
    writer.Write(clientId);
}

void LeftMatchMessage::Deserialize(INetworkReader& reader) {
    clientId = reader.ReadInt16();
}

void GameStateMessage::Serialize(INetworkWriter& writer) const {
    raceState.Serialize(writer);
}

void GameStateMessage::Deserialize(INetworkReader& reader) {
    raceState.Deserialize(reader);
}

void CountdownMessage::Serialize(INetworkWriter& writer) const {
    writer.Write(startTime);
}

void CountdownMessage::Deserialize(INetworkReader& reader) {
    startTime = reader.ReadSingle();
}

void EmojiMessage::Serialize(INetworkWriter& writer) const {
    writer.Write(emojiId);
    writer.Write(clientId);
}

void EmojiMessage::Deserialize(INetworkReader& reader) {
    emojiId = reader.ReadInt32();
    clientId = reader.ReadInt16();
}

void UseAbilityMessage::Serialize(INetworkWriter& writer) const {
    writer.Write(abilityIndex);
    writer.Write(netId);
    writer.Write(netTime);
    writer.Write(owner);
    writer.Write(position);
}

void UseAbilityMessage::Deserialize(INetworkReader& reader) {
    abilityIndex = reader.ReadInt32();
    netId = reader.ReadInt16();
    netTime = reader.ReadSingle();
    owner = reader.ReadInt16();
    position = reader.ReadVector3();
}

void DestroyAbilityMessage::Serialize(INetworkWriter& writer) const {
    writer.Write(netId);
}

void DestroyAbilityMessage::Deserialize(INetworkReader& reader) {
    netId = reader.ReadInt16();
}

}  // namespace velkor
