#include "backend/storage/player_store.h"

#include <fmt/format.h>

#include "backend/storage/sqlite.h"
#include "engine/io/json_mapping.h"

namespace velkor {
namespace {

/// Each entry takes the schema from the version before it to its own, which is its index + 1.
constexpr std::string_view Migrations[] = {
    R"(
    CREATE TABLE players (
        row INTEGER PRIMARY KEY,
        token_hash BLOB NOT NULL UNIQUE,
        recovery_hash BLOB UNIQUE,
        public_id TEXT NOT NULL UNIQUE,
        name TEXT NOT NULL,
        trophies INTEGER NOT NULL,
        soft INTEGER NOT NULL,
        hard INTEGER NOT NULL,
        races INTEGER NOT NULL,
        record TEXT NOT NULL);
    CREATE INDEX players_by_trophies ON players (trophies DESC, row);
    CREATE TABLE best_laps (
        player INTEGER NOT NULL REFERENCES players (row),
        track TEXT NOT NULL,
        car TEXT NOT NULL,
        seconds REAL NOT NULL,
        PRIMARY KEY (player, track, car));
    CREATE INDEX best_laps_by_time ON best_laps (track, car, seconds);
    CREATE INDEX best_laps_by_track ON best_laps (track, seconds);
    CREATE TABLE claims (
        kind TEXT NOT NULL,
        key TEXT NOT NULL,
        PRIMARY KEY (kind, key)) WITHOUT ROWID;
    )",
};
static_assert(std::size(Migrations) == PlayerStore::SchemaVersion);

constexpr std::string_view PlayerColumns = "row, record";
constexpr std::string_view SummaryColumns = "public_id, name, trophies, soft, hard, races";

PlayerSummary ReadSummary(const SqliteStatement& row, int first) {
    return {UniqueId::TryParse(row.Text(first)).value_or(UniqueId::Empty),
            row.Text(first + 1),
            static_cast<int>(row.Integer(first + 2)),
            static_cast<int>(row.Integer(first + 3)),
            static_cast<int>(row.Integer(first + 4)),
            static_cast<int>(row.Integer(first + 5))};
}

/// Binds the columns that mirror the record, from index `first` on.
void BindColumns(SqliteStatement& statement, int first, const PlayerSummary& summary,
                 const PlayerRecord& record) {
    statement.Bind(first, std::string_view(summary.publicId.ToString()))
        .Bind(first + 1, std::string_view(summary.name))
        .Bind(first + 2, int64_t{summary.trophies})
        .Bind(first + 3, int64_t{summary.soft})
        .Bind(first + 4, int64_t{summary.hard})
        .Bind(first + 5, int64_t{summary.races})
        .Bind(first + 6, std::string_view(ToJsonText(record)));
}

}  // namespace

struct PlayerStore::Statements {
    explicit Statements(SqliteDatabase& database)
        : begin(database.Prepare("BEGIN IMMEDIATE")),
          commit(database.Prepare("COMMIT")),
          rollback(database.Prepare("ROLLBACK")),
          mark(database.Prepare("SAVEPOINT request")),
          releaseMark(database.Prepare("RELEASE request")),
          rollbackToMark(database.Prepare("ROLLBACK TO request")),
          insert(database.Prepare(
              "INSERT INTO players (token_hash, public_id, name, trophies, soft, hard, races, "
              "record) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")),
          update(database.Prepare("UPDATE players SET public_id = ?2, name = ?3, trophies = ?4, soft = ?5, "
                                  "hard = ?6, races = ?7, record = ?8 WHERE row = ?1")),
          setRecovery(database.Prepare("UPDATE players SET recovery_hash = ?2 WHERE row = ?1")),
          byToken(
              database.Prepare(fmt::format("SELECT {} FROM players WHERE token_hash = ?1", PlayerColumns))),
          byRecovery(database.Prepare(
              fmt::format("SELECT {} FROM players WHERE recovery_hash = ?1", PlayerColumns))),
          byPublicId(
              database.Prepare(fmt::format("SELECT {} FROM players WHERE public_id = ?1", PlayerColumns))),
          byRow(database.Prepare(fmt::format("SELECT {} FROM players WHERE row = ?1", PlayerColumns))),
          claim(database.Prepare("INSERT OR IGNORE INTO claims (kind, key) VALUES (?1, ?2)")),
          recordLap(database.Prepare(
              "INSERT INTO best_laps (player, track, car, seconds) VALUES (?1, ?2, ?3, ?4) "
              "ON CONFLICT (player, track, car) DO UPDATE SET seconds = min(seconds, excluded.seconds)")),
          topByTrophies(database.Prepare(
              fmt::format("SELECT {} FROM players ORDER BY trophies DESC, row LIMIT ?1", SummaryColumns))),
          trophyRank(
              database.Prepare("SELECT 1 + (SELECT count(*) FROM players AS other WHERE other.trophies > "
                               "player.trophies OR (other.trophies = player.trophies AND other.row < "
                               "player.row)) FROM players AS player WHERE row = ?1")),
          topLapsOfCar(database.Prepare(fmt::format(
              "SELECT {}, car, seconds FROM best_laps JOIN players ON players.row = best_laps.player "
              "WHERE track = ?1 AND car = ?2 ORDER BY seconds, player LIMIT ?3",
              SummaryColumns))),
          topLaps(
              database.Prepare(fmt::format("SELECT {}, car, min(seconds) AS best FROM best_laps JOIN players "
                                           "ON players.row = best_laps.player "
                                           "WHERE track = ?1 GROUP BY player ORDER BY best, player LIMIT ?2",
                                           SummaryColumns))),
          count(database.Prepare("SELECT count(*) FROM players")),
          all(database.Prepare(fmt::format("SELECT {} FROM players ORDER BY row", SummaryColumns))) {}

    SqliteStatement begin, commit, rollback, mark, releaseMark, rollbackToMark;
    SqliteStatement insert, update, setRecovery;
    SqliteStatement byToken, byRecovery, byPublicId, byRow;
    SqliteStatement claim, recordLap;
    SqliteStatement topByTrophies, trophyRank, topLapsOfCar, topLaps, count, all;
};

PlayerStore::PlayerStore(const std::filesystem::path& folder) {
    if (!folder.empty()) std::filesystem::create_directories(folder);
    _database = std::make_unique<SqliteDatabase>(folder.empty() ? folder : folder / FileName);
    // A commit is on disk before its replies leave: FULL syncs the log at each one, which one commit for each
    // poll makes affordable.
    _database->Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    Migrate();
    _statements = std::make_unique<Statements>(*_database);
}

PlayerStore::~PlayerStore() {
    if (_database && _database->InTransaction()) Rollback();
}

void PlayerStore::Migrate() {
    const int64_t version = _database->QueryInteger("PRAGMA user_version").value_or(0);
    if (version > SchemaVersion)
        throw StorageError(
            fmt::format("The database has schema {}, newer than this program's {}", version, SchemaVersion));
    for (int64_t next = version; next < SchemaVersion; ++next) {
        _database->Execute("BEGIN IMMEDIATE");
        try {
            _database->Execute(Migrations[next]);
            _database->Execute(fmt::format("PRAGMA user_version = {}", next + 1));
            _database->Execute("COMMIT");
        } catch (...) {
            _database->Execute("ROLLBACK");
            throw;
        }
    }
}

void PlayerStore::Begin() {
    if (!_database->InTransaction()) _statements->begin.Run();
}

void PlayerStore::Commit() {
    if (!_database->InTransaction()) return;
    try {
        _statements->commit.Run();
    } catch (const StorageError&) {
        Rollback();
        throw;
    }
}

void PlayerStore::Rollback() {
    if (_database->InTransaction()) _statements->rollback.Run();
}

bool PlayerStore::HasPendingWrites() const {
    return _database->InTransaction();
}

void PlayerStore::Mark() {
    Begin();
    _statements->mark.Run();
}

void PlayerStore::ReleaseMark() {
    _statements->releaseMark.Run();
}

void PlayerStore::RollbackToMark() {
    _statements->rollbackToMark.Run();
    _statements->releaseMark.Run();
}

int64_t PlayerStore::Insert(std::string_view tokenHash, const PlayerSummary& summary,
                            const PlayerRecord& record) {
    Begin();
    auto& insert = _statements->insert;
    insert.BindBlob(1, tokenHash);
    BindColumns(insert, 2, summary, record);
    insert.Run();
    return _database->LastInsertedRow();
}

void PlayerStore::Update(int64_t row, const PlayerSummary& summary, const PlayerRecord& record) {
    Begin();
    auto& update = _statements->update;
    update.Bind(1, row);
    BindColumns(update, 2, summary, record);
    update.Run();
}

void PlayerStore::SetRecoveryHash(int64_t row, std::string_view recoveryHash) {
    Begin();
    _statements->setRecovery.Bind(1, row).BindBlob(2, recoveryHash).Run();
}

std::optional<StoredPlayer> PlayerStore::FindOne(SqliteStatement& query) {
    std::optional<StoredPlayer> found;
    if (query.Step()) found = StoredPlayer{query.Integer(0), FromJsonText<PlayerRecord>(query.Text(1))};
    query.Reset();
    return found;
}

std::optional<StoredPlayer> PlayerStore::FindByToken(std::string_view tokenHash) {
    return FindOne(_statements->byToken.BindBlob(1, tokenHash));
}

std::optional<StoredPlayer> PlayerStore::FindByRecovery(std::string_view recoveryHash) {
    return FindOne(_statements->byRecovery.BindBlob(1, recoveryHash));
}

std::optional<StoredPlayer> PlayerStore::FindByPublicId(UniqueId publicId) {
    return FindOne(_statements->byPublicId.Bind(1, std::string_view(publicId.ToString())));
}

std::optional<StoredPlayer> PlayerStore::FindByRow(int64_t row) {
    return FindOne(_statements->byRow.Bind(1, row));
}

bool PlayerStore::Claim(std::string_view kind, std::string_view key) {
    Begin();
    _statements->claim.Bind(1, kind).Bind(2, key).Run();
    return _database->Changes() > 0;
}

void PlayerStore::RecordLap(int64_t row, UniqueId trackId, UniqueId carId, float seconds) {
    Begin();
    _statements->recordLap.Bind(1, row)
        .Bind(2, std::string_view(trackId.ToString()))
        .Bind(3, std::string_view(carId.ToString()))
        .Bind(4, static_cast<double>(seconds))
        .Run();
}

std::vector<PlayerSummary> PlayerStore::Summaries(SqliteStatement& query) {
    std::vector<PlayerSummary> summaries;
    while (query.Step()) summaries.push_back(ReadSummary(query, 0));
    query.Reset();
    return summaries;
}

std::vector<PlayerSummary> PlayerStore::TopByTrophies(int limit) {
    return Summaries(_statements->topByTrophies.Bind(1, static_cast<int64_t>(limit)));
}

int PlayerStore::TrophyRank(int64_t row) {
    auto& query = _statements->trophyRank.Bind(1, row);
    const int rank = query.Step() ? static_cast<int>(query.Integer(0)) : 0;
    query.Reset();
    return rank;
}

std::vector<PlayerStore::Lap> PlayerStore::TopLaps(UniqueId trackId, UniqueId carId, int limit) {
    const std::string track = trackId.ToString();
    auto& query = carId.IsEmpty()
                      ? _statements->topLaps.Bind(1, std::string_view(track)).Bind(2, int64_t{limit})
                      : _statements->topLapsOfCar.Bind(1, std::string_view(track))
                            .Bind(2, std::string_view(carId.ToString()))
                            .Bind(3, int64_t{limit});
    std::vector<Lap> laps;
    while (query.Step()) {
        laps.push_back({ReadSummary(query, 0), UniqueId::TryParse(query.Text(6)).value_or(UniqueId::Empty),
                        static_cast<float>(query.Real(7))});
    }
    query.Reset();
    return laps;
}

int64_t PlayerStore::PlayerCount() {
    auto& query = _statements->count;
    const int64_t count = query.Step() ? query.Integer(0) : 0;
    query.Reset();
    return count;
}

void PlayerStore::ForEachPlayer(const std::function<void(const PlayerSummary&)>& visit) {
    auto& query = _statements->all;
    while (query.Step()) visit(ReadSummary(query, 0));
    query.Reset();
}

}  // namespace velkor
