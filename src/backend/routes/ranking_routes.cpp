/*
 * Answers the leaderboard requests and stores the laps of time trials. A handler that reads the
 * boards copies what it needs out of the context, passes `ReadBoards` a function, and returns an
 * empty `Json`, since the reply is the text that the function gives later. That function runs on
 * another thread after the handler has ended, so it must hold values and never the context or the
 * player. `PostTime` alone changes the profile.
 */
#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "backend/routes/routes.h"
#include "backend/storage/player_boards.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "engine/io/json_mapping.h"
#include "metagame/economy/race_settlement.h"
#include "metagame/replies/ranking_responses.h"

namespace velkor {
namespace {

/// The screen shows no more rows than this.
constexpr int BoardRows = 100;

using Member = LeaderboardResponse::RankMember;

// Values are matched to the reply's fields by their order. The share after the flag is the
// position over the total: position 5 of 200 gives 0.025, and a total of 0 gives -1 rather than a
// division by zero.
Member ToMember(const PlayerStore::Ranked& entry, int position, int64_t total, bool isRequestor) {
    return {entry.player.name,
            isRequestor,
            position,
            entry.score,
            entry.player.flag,
            total > 0 ? static_cast<float>(position) / static_cast<float>(total) : -1.0f,
            entry.player.profileImage,
            entry.power,
            entry.carId,
            entry.seconds,
            entry.player.publicId};
}

Json GetLeaderboard(RouteContext& context) {
    const BodyReader& body = context.Body();
    const std::string scope = body.Text("Scope", 16);
    const std::string type = body.Text("LeaderboardType", 16);
    if (scope != "Global" && scope != "Region") BodyReader::Refuse("Scope", "is neither Global nor Region");
    const LivePlayer& player = context.Player();

    // Left as made for Global; Region narrows it to players with the asker's own flag.
    BoardFilter filter;
    if (scope == "Region") filter.flag = player.record.profile.flagId;
    PlayerBoards::Kind kind = PlayerBoards::Kind::Trophies;
    // Stays empty for Leagues, whose board is not split by car or track.
    std::string key;
    if (type == "Cars") {
        kind = PlayerBoards::Kind::Cars;
        // Parsed and written out again, so that the key has the form `ToString` gives, however the
        // request spelled the id.
        key = body.Id("CarID").ToString();
    } else if (type == "Tracks") {
        kind = PlayerBoards::Kind::Laps;
        key = body.Id("TrackID").ToString();
    } else if (type != "Leagues") {
        BodyReader::Refuse("LeaderboardType", "is not Leagues, Cars or Tracks");
    }

    // Only the player's row is taken, by value: the player may change while the boards are read.
    context.ReadBoards([kind, key, filter, row = player.row](PlayerBoards& boards) {
        const std::vector<PlayerStore::Ranked> rows = boards.Top(kind, key, filter, BoardRows);
        const PlayerStore::Standing standing = boards.StandingOf(kind, row, key, filter);
        LeaderboardResponse reply{"200", "", RankList<LeaderboardResponse::RankMember>{}};
        auto& board = *reply.rankingInfo;
        int64_t total = standing.of;
        // A standing that counts nobody falls back on the rows shown, so that they still get a
        // share: of 3 rows, the second gets 2/3.
        if (total == 0) total = static_cast<int64_t>(rows.size());
        for (size_t at = 0; at < rows.size(); ++at) {
            // Positions count from 1 in the order that `Top` gives, and the asker's own row is
            // flagged by its row in the store.
            board.members.push_back(ToMember(rows[at], static_cast<int>(at) + 1, total, rows[at].row == row));
        }
        // Set whenever the boards have an entry for the asker, who may stand below the last row
        // shown; otherwise left as made.
        if (standing.entry) board.requestor = ToMember(*standing.entry, standing.position, total, true);
        return ToJsonText(reply);
    });
    return {};
}

TrophyRankingResponse::RankMember ToTrophyMember(const PlayerStore::Ranked& entry, int position,
                                                 bool isRequestor) {
    return {entry.player.name, isRequestor, position, entry.score, entry.player.flag};
}

TimeRankingResponse::RankMember ToTimeMember(const PlayerStore::Ranked& entry, int position,
                                             bool isRequestor) {
    return {entry.player.name, isRequestor,   position,         entry.carId,
            entry.level,       entry.seconds, entry.player.flag};
}

/// The world's best laps on each track of the catalogue that has any, with the asker's own apart.
Json GetTimeRankings(RouteContext& context) {
    std::vector<UniqueId> tracks;
    // The ids are gathered here so that the function below need not touch the catalogue from its
    // own thread.
    for (const auto& track : context.Catalogue().Tracks()) tracks.push_back(track->id);
    context.ReadBoards([tracks = std::move(tracks), row = context.Player().row](PlayerBoards& boards) {
        constexpr auto Laps = PlayerBoards::Kind::Laps;
        TimeRankingResponse reply{"200", "", {}};
        for (const UniqueId track : tracks) {
            const std::string key = track.ToString();
            const auto rows = boards.Top(Laps, key, {}, BoardRows);
            // Left before the map is indexed, as indexing would add an empty list for the track to
            // the reply.
            if (rows.empty()) continue;
            auto& list = reply.rankings[track];
            for (size_t at = 0; at < rows.size(); ++at)
                list.members.push_back(ToTimeMember(rows[at], static_cast<int>(at) + 1, rows[at].row == row));
            const auto standing = boards.StandingOf(Laps, row, key, {});
            if (standing.entry) list.requestor = ToTimeMember(*standing.entry, standing.position, true);
        }
        return ToJsonText(reply);
    });
    return {};
}

/// The best lap of a time trial, which only the game saw: kept by the game's own rule, which holds it to what
/// the player's car can drive.
Json PostTime(RouteContext& context) {
    const BodyReader& body = context.Body();
    const UniqueId trackId = body.Id("TrackID");
    const UniqueId carId = body.Id("CarID");
    // s; no lap lasts a day.
    const auto seconds = static_cast<float>(body.Number("Time", 0.0, 86400.0));
    // The bounds above only keep the number sane: 0 and 86400 both pass them, and whether the lap
    // is believable is for the rule to say.
    Require(RaceSettlementRules::RecordTimeTrialLap(context.Profile(), trackId, carId, seconds));
    return Done();
}

// Reads the same board as `GetLeaderboard` does for Leagues with the Global scope, and replies
// with fewer fields for each row.
Json GetTrophyRankings(RouteContext& context) {
    context.ReadBoards([row = context.Player().row](PlayerBoards& boards) {
        constexpr auto Trophies = PlayerBoards::Kind::Trophies;
        TrophyRankingResponse reply{"200", "", {}};
        const auto rows = boards.Top(Trophies, "", {}, BoardRows);
        for (size_t at = 0; at < rows.size(); ++at) {
            reply.ranking.members.push_back(
                ToTrophyMember(rows[at], static_cast<int>(at) + 1, rows[at].row == row));
        }
        const auto standing = boards.StandingOf(Trophies, row, "", {});
        if (standing.entry)
            reply.ranking.requestor = ToTrophyMember(*standing.entry, standing.position, true);
        return ToJsonText(reply);
    });
    return {};
}

}  // namespace

void AddRankingRoutes(RouteTable& routes) {
    routes.Add("metagame.rankingHandler.getLeaderboard", GetLeaderboard);
    routes.Add("metagame.rankingHandler.getTimeRankings", GetTimeRankings);
    routes.Add("metagame.rankingHandler.getTrophyRankings", GetTrophyRankings);
    routes.Add("metagame.rankingHandler.postTime", PostTime);
}

}  // namespace velkor
