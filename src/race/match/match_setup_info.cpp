#include "race/match/match_setup_info.h"

#include "transport/unique_id_net_extensions.h"

namespace velkor {

void MatchSetupInfo::Serialize(INetworkWriter& writer) const {
    WriteUniqueId(writer, matchId);
    WriteUniqueId(writer, publicId);
    writer.Write(serverAddress);
    writer.Write(port);
    WriteUniqueId(writer, trackId);
    WriteUniqueId(writer, tourId);
    writer.Write(static_cast<std::int32_t>(matchProfiles.size()));
    for (const MatchProfile& profile : matchProfiles) profile.Serialize(writer);
}

void MatchSetupInfo::Deserialize(INetworkReader& reader) {
    matchId = ReadUniqueId(reader);
    publicId = ReadUniqueId(reader);
    serverAddress = reader.ReadString().value_or("");
    port = reader.ReadInt32();
    trackId = ReadUniqueId(reader);
    tourId = ReadUniqueId(reader);
    matchProfiles.clear();
    for (size_t left = reader.ReadCount(); left > 0; --left) matchProfiles.emplace_back().Deserialize(reader);
}

}  // namespace velkor
