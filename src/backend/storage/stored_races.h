#pragma once

#include <string>
#include <vector>

#include "backend/storage/sqlite.h"
#include "foundation/unique_id.h"

namespace velkor {

/// A race under way, as kept from when a race server takes it until it is settled.
struct StoredRace {
    UniqueId matchId;
    std::string serverId;
    UniqueId tourId;
    std::vector<UniqueId> players;  ///< their public ids; no bots

    bool operator==(const StoredRace&) const = default;
};

/// The races under way, in a table of their own, written in the transaction of the players whose records
/// hold them. Statements are prepared at first use.
class StoredRaces {
public:
    explicit StoredRaces(SqliteDatabase& database) : _database(database) {}

    /// Replaces a race of the same match.
    void Keep(const StoredRace& race);
    void Forget(UniqueId matchId);
    /// In the order of their match ids.
    std::vector<StoredRace> All();

private:
    SqliteStatement& Prepared(std::optional<SqliteStatement>& statement, std::string_view sql);

    SqliteDatabase& _database;
    std::optional<SqliteStatement> _keep, _forget, _all;
};

}  // namespace velkor
