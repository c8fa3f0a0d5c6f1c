#pragma once

#include <string>

#include "metagame/providers/provider.h"
#include "metagame/replies/ranking_responses.h"

namespace velkor {

/// Fetches leaderboards: by league, car or track, the best times by track and the trophy ranking.
class RankingProvider : public AProvider {
public:
    using AProvider::AProvider;

    Task<Reply<LeaderboardResponse>> GetLeaderboards(const std::string& leaderboardType,
                                                     const std::string& leaderboardFilter, UniqueId carId,
                                                     UniqueId trackId) const;
    Task<Reply<TimeRankingResponse>> GetTimeRankings() const;
    Task<Reply<TrophyRankingResponse>> GetTrophyRankings() const;

    /// The best lap of a time trial, which the server keeps with the player as the game does. It ranks only
    /// the races that it has run itself.
    Task<RequestError> PostTime(UniqueId trackId, UniqueId carId, float seconds);
};

}  // namespace velkor
