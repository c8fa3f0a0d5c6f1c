#pragma once

#include <string>
#include <vector>

#include "data/match/match_profile.h"

namespace velkor {

/// The push that tells how the search for a match is going.
struct MatchResponse {
    static constexpr std::string_view Found = "200";
    static constexpr std::string_view StillSearching = "300";
    static constexpr std::string_view Failed = "400";

    std::string code;
    std::string msg;
    std::string host;
    std::string matchId;
    UniqueId tourId;
    UniqueId trackId;
    int port = 0;
    std::vector<MatchProfile> matchProfiles;
    /// Of a race called off: whether the player's fee came back, which it does once taken.
    bool feeGivenBack = false;

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("Host", host);
        field("MatchID", matchId);
        field("TourID", tourId);
        field("TrackId", trackId);
        field("Port", port);
        field("MatchProfiles", matchProfiles);
        field("FeeGivenBack", feeGivenBack);
    }
};

/// The push that tells the player what the backend did of itself to a race that they were matched to: it
/// took the race's fee, as every racer came in, or it settled the race with its server's report.
struct RaceFeeResponse {
    UniqueId matchId;
    UniqueId tourId;
    UniqueId carId;         ///< the car that the match took
    bool feeTaken = false;  ///< the player's record holds the race's fee
    bool over = false;      ///< the race is settled, and will not be called off

    void Fields(auto& field) {
        field("MatchID", matchId);
        field("TourID", tourId);
        field("CarID", carId);
        field("FeeTaken", feeTaken);
        field("Over", over);
    }
};

}  // namespace velkor
