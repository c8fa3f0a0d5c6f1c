#pragma once

#include <string>
#include <vector>

#include "data/match/bot_profile_config.h"

namespace velkor {

/// How the backend puts races together, from "settings/matchmaking_data.json".
struct MatchmakingData {
    struct Range {
        float min = 1.0f;
        float max = 1.0f;

        void Fields(auto& field) {
            field("min", min);
            field("max", max);
        }
    };

    double searchWindowSeconds = 4.0;  ///< players who search in one tour within it race together
    double createMatchDeadlineSeconds =
        8.0;  ///< for a race server to take a match, before the next one is asked
    /// for one of the race servers to take a match that each has refused, as when all are full
    double raceServerWaitSeconds = 30.0;
    /// for the race server of a race under way to be back in the cluster once it has left it, or to be there
    /// after a restart of the backend; the race is called off without it
    double raceServerReturnSeconds = 10.0;
    int raceServerPort = 7777;   ///< UDP; a race server that says where it listens overrides it
    std::string raceServerHost;  ///< what players connect to; empty for the race server's own host name
    Range botDifficulty;
    std::vector<std::string> botNames;
    BotProfileConfig botProfile = BotProfileConfig::Standard("onlineBot");

    void Fields(auto& field) {
        field("searchWindowSeconds", searchWindowSeconds);
        field("createMatchDeadlineSeconds", createMatchDeadlineSeconds);
        field("raceServerWaitSeconds", raceServerWaitSeconds);
        field("raceServerReturnSeconds", raceServerReturnSeconds);
        field("raceServerPort", raceServerPort);
        field("raceServerHost", raceServerHost);
        field("botDifficulty", botDifficulty);
        field("botNames", botNames);
        field("botProfile", botProfile);
    }
};

}  // namespace velkor
