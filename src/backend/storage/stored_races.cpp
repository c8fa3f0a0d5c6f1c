/*
 * Keeps, removes and lists rows of the races table through three statements, each prepared at its
 * first use and then run again with new values.
 */
#include "backend/storage/stored_races.h"

#include "engine/core/log.h"
#include "engine/io/json_mapping.h"

namespace velkor {

SqliteStatement& StoredRaces::Prepared(std::optional<SqliteStatement>& statement, std::string_view sql) {
    if (!statement) statement.emplace(_database.Prepare(sql));
    return *statement;
}

void StoredRaces::Keep(const StoredRace& race) {
    // Run belongs to the same expression as the bindings, because the strings they view are
    // temporaries that live only until that expression ends.
    Prepared(_keep, "INSERT OR REPLACE INTO races (match, server, tour, players) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, std::string_view(race.matchId.ToString()))
        .Bind(2, std::string_view(race.serverId))
        .Bind(3, std::string_view(race.tourId.ToString()))
        .Bind(4, std::string_view(ToJsonText(race.players)))
        .Run();
}

void StoredRaces::Forget(UniqueId matchId) {
    Prepared(_forget, "DELETE FROM races WHERE match = ?1")
        .Bind(1, std::string_view(matchId.ToString()))
        .Run();
}

std::vector<StoredRace> StoredRaces::All() {
    SqliteStatement& all = Prepared(_all, "SELECT match, server, tour, players FROM races ORDER BY match");
    std::vector<StoredRace> races;
    while (all.Step()) {
        // A row that fails to parse is logged and skipped, so one bad row does not hide the
        // others.
        try {
            races.push_back({UniqueId::Parse(all.Text(0)), all.Text(1), UniqueId::Parse(all.Text(2)),
                             FromJsonText<std::vector<UniqueId>>(all.Text(3))});
        } catch (const std::exception&) {
            Log::Error("A stored race cannot be read, and stays as it is");
        }
    }
    // The statement is kept for the next call, which must start from the first row.
    all.Reset();
    return races;
}

}  // namespace velkor
