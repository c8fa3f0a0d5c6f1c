#pragma once

#include <string>
#include <vector>

#include "data/match/match_profile.h"

namespace velkor {

class INetworkReader;
class INetworkWriter;

/// What matchmaking has found: where the match runs and who is in it. It also heads a match record.
struct MatchSetupInfo {
    UniqueId matchId;
    UniqueId publicId;  ///< the local player
    std::string serverAddress;
    int port = 0;
    UniqueId trackId;
    UniqueId tourId;
    std::vector<MatchProfile> matchProfiles;

    void Serialize(INetworkWriter& writer) const;
    void Deserialize(INetworkReader& reader);

    void Wire(auto& field) {
        field(matchId);
        field(publicId);
        field(serverAddress);
        field(port);
        field(trackId);
        field(tourId);
        field(matchProfiles);
    }

    void Fields(auto& field) {
        field("matchId", matchId);
        field("publicId", publicId);
        field("serverAddress", serverAddress);
        field("port", port);
        field("trackId", trackId);
        field("tourId", tourId);
        field("matchProfiles", matchProfiles);
    }
};

}  // namespace velkor
