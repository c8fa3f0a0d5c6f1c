/*
 * Reads the rankings and posts the player's lap times. The three reads go past the request queue
 * and are const; the post changes the player's record, so it is queued and is not const. Routes
 * are spelled out in the calls, as the class has no constants for them.
 */
#include "metagame/providers/ranking_provider.h"

namespace velkor {

// The type and the filter are both strings, so swapped arguments still compile; the filter is what
// the server reads as Scope. Both id keys are sent on each call, whichever leaderboard is asked
// for.
Task<Reply<LeaderboardResponse>> RankingProvider::GetLeaderboards(const std::string& leaderboardType,
                                                                  const std::string& leaderboardFilter,
                                                                  UniqueId carId, UniqueId trackId) const {
    return Handler().RequestOffQueue<LeaderboardResponse>(
        "metagame.rankingHandler.getLeaderboard", Json::Object({{"Scope", ToJson(leaderboardFilter)},
                                                                {"LeaderboardType", ToJson(leaderboardType)},
                                                                {"CarID", ToJson(carId)},
                                                                {"TrackID", ToJson(trackId)}}));
}

Task<Reply<TimeRankingResponse>> RankingProvider::GetTimeRankings() const {
    return Handler().RequestOffQueue<TimeRankingResponse>("metagame.rankingHandler.getTimeRankings",
                                                          Json::Object());
}

// Takes the track before the car, the reverse of GetLeaderboards, and both are plain ids. The time
// is in seconds, so a lap of 1:05.5 goes out as 65.5. Whether it beats an earlier one is not
// checked here.
Task<RequestError> RankingProvider::PostTime(UniqueId trackId, UniqueId carId, float seconds) {
    return Handler().Request(
        "metagame.rankingHandler.postTime",
        Json::Object({{"TrackID", ToJson(trackId)}, {"CarID", ToJson(carId)}, {"Time", ToJson(seconds)}}));
}

Task<Reply<TrophyRankingResponse>> RankingProvider::GetTrophyRankings() const {
    return Handler().RequestOffQueue<TrophyRankingResponse>("metagame.rankingHandler.getTrophyRankings",
                                                            Json::Object());
}

}  // namespace velkor
