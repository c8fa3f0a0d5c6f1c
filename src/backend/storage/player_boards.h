#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/storage/player_store.h"
#include "backend/storage/sqlite.h"

namespace velkor {

/// The players' columns of a summary, as `ReadSummary` reads them from a row.
inline constexpr std::string_view SummaryColumns =
    "players.public_id, players.name, players.trophies, players.soft, players.hard, players.races, "
    "players.flag, players.profile_image";
inline constexpr int SummaryColumnCount = 8;
PlayerSummary ReadSummary(const SqliteStatement& row, int first);

/// The leaderboards' reads. Each board walks an index of its own narrow table: its top in order, and a
/// player's place as counts of the entries ahead of theirs in the same index, which never touch a player's
/// wide row; its size is a counter that the store keeps in the transaction of each change. Statements are
/// prepared once, at first use.
class PlayerBoards {
public:
    enum class Kind { Trophies, Cars, Laps };

    explicit PlayerBoards(SqliteDatabase& database);

    /// `key` is the car or the track; nothing for trophies.
    std::vector<PlayerStore::Ranked> Top(Kind kind, std::string_view key, const BoardFilter& filter,
                                         int limit);
    PlayerStore::Standing StandingOf(Kind kind, int64_t row, std::string_view key, const BoardFilter& filter);

private:
    enum class Query { Top, Own, Ahead, Size };
    static constexpr int QueryCount = 4;
    static constexpr int KindCount = 3;

    /// Bound to the board's key and country, and reset when the caller is done with it.
    class Bound;
    static std::string Sql(Kind kind, bool regional, Query query);
    Bound Prepared(Kind kind, bool regional, Query query, std::string_view key, const BoardFilter& filter);

    SqliteDatabase& _database;
    /// By kind, then worldwide or regional, then query.
    std::array<std::optional<SqliteStatement>, KindCount * 2 * QueryCount> _statements;
};

}  // namespace velkor
