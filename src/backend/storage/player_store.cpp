#include "backend/storage/player_store.h"

#include <set>

#include <fmt/format.h>

#include "backend/storage/log_checkpointer.h"
#include "backend/storage/player_schema.h"
#include "backend/storage/sqlite.h"
#include "engine/io/json_mapping.h"

namespace velkor {
namespace {

/// The schema from which on the indexed columns of each player are filled from its record, which the
/// summarizer reads, and the one from which on they hold the cars' levels.
constexpr int64_t SummarizedSince = 2;
constexpr int64_t LevelsSince = 4;
constexpr int SummarizedPage = 256;
constexpr int CacheKibibytes = 32 << 10;
static_assert(std::size(PlayerSchema::Migrations) == PlayerStore::SchemaVersion);

constexpr std::string_view PlayerColumns = "row, record";
constexpr std::string_view SummaryColumns =
    "players.public_id, players.name, players.trophies, players.soft, players.hard, players.races, "
    "players.flag, "
    "players.profile_image";
constexpr int SummaryColumnCount = 8;

UniqueId ReadId(const SqliteStatement& row, int column) {
    return UniqueId::TryParse(row.Text(column)).value_or(UniqueId::Empty);
}

PlayerSummary ReadSummary(const SqliteStatement& row, int first) {
    return {ReadId(row, first),
            row.Text(first + 1),
            static_cast<int>(row.Integer(first + 2)),
            static_cast<int>(row.Integer(first + 3)),
            static_cast<int>(row.Integer(first + 4)),
            static_cast<int>(row.Integer(first + 5)),
            ReadId(row, first + 6),
            ReadId(row, first + 7),
            {}};
}

/// A board's queries. Its rows are the player's row, the summary, then car, score, power, seconds and level;
/// ?1 is the board's key (a car or a track), ?2 the flag of a regional board. Each walks the board's index
/// and stops at what it needs: the top rows, or the one player's and a count of those ahead of it.
struct BoardQuery {
    std::string select;  ///< through its WHERE, to which more terms are joined with AND
    std::string order;
    std::string counted;  ///< what a count of the board's entries counts
    std::string from;     ///< the board's entries, for counting them: through its WHERE
    /// The entries before one of row ?3, score ?4, power ?5 and seconds ?6, each named at least once so that
    /// all can be bound.
    std::string ahead;
};

BoardQuery BoardOf(std::string_view board, const BoardFilter& filter) {
    const std::string region = filter.flag ? " AND players.flag = ?2" : "";
    if (board == "cars") {
        return {fmt::format(
                    "SELECT players.row AS row, {}, car_trophies.car AS car, car_trophies.trophies AS score, "
                    "car_trophies.power AS power, 0.0 AS seconds, car_trophies.level AS level "
                    "FROM car_trophies JOIN players ON players.row = car_trophies.player "
                    "WHERE car_trophies.car = ?1{}",
                    SummaryColumns, region),
                "score DESC, power DESC, row", "*",
                filter.flag ? "car_trophies JOIN players ON players.row = car_trophies.player "
                              "WHERE car_trophies.car = ?1" +
                                  region
                            : "car_trophies WHERE car_trophies.car = ?1",
                "(car_trophies.trophies > ?4 OR (car_trophies.trophies = ?4 AND (car_trophies.power > ?5 OR "
                "(car_trophies.power = ?5 AND car_trophies.player < ?3)))) AND ?6 = ?6"};
    }
    if (board == "laps") {
        // A player's entry is the best of its laps, whatever the car.
        return {fmt::format("SELECT players.row AS row, {}, best_laps.car AS car, players.trophies AS score, "
                            "coalesce(car_trophies.power, 0) AS power, best_laps.seconds AS seconds, "
                            "coalesce(car_trophies.level, 0) AS level "
                            "FROM best_laps JOIN players ON players.row = best_laps.player "
                            "LEFT JOIN car_trophies ON car_trophies.player = best_laps.player AND "
                            "car_trophies.car = best_laps.car "
                            "WHERE best_laps.track = ?1{}",
                            SummaryColumns, region),
                "seconds, row", "DISTINCT best_laps.player",
                filter.flag ? "best_laps JOIN players ON players.row = best_laps.player "
                              "WHERE best_laps.track = ?1" +
                                  region
                            : "best_laps WHERE best_laps.track = ?1",
                "(best_laps.seconds < ?6 OR (best_laps.seconds = ?6 AND best_laps.player < ?3))"};
    }
    return {
        fmt::format("SELECT players.row AS row, {}, '' AS car, players.trophies AS score, 0 AS power, "
                    "0.0 AS seconds, 0 AS level FROM players WHERE ?1 = ?1{}",
                    SummaryColumns, region),
        "score DESC, row", "*", "players WHERE ?1 = ?1" + region,
        "(players.trophies > ?4 OR (players.trophies = ?4 AND players.row < ?3)) AND ?5 = ?5 AND ?6 = ?6"};
}

PlayerStore::Ranked ReadRanked(const SqliteStatement& row) {
    constexpr int After = 1 + SummaryColumnCount;
    return {row.Integer(0),
            ReadSummary(row, 1),
            ReadId(row, After),
            static_cast<int>(row.Integer(After + 1)),
            static_cast<int>(row.Integer(After + 2)),
            static_cast<float>(row.Real(After + 3)),
            static_cast<int>(row.Integer(After + 4))};
}

/// Binds the columns that mirror the record, from index `first` on.
void BindColumns(SqliteStatement& statement, int first, const PlayerSummary& summary,
                 std::string_view record) {
    statement.Bind(first, std::string_view(summary.publicId.ToString()))
        .Bind(first + 1, std::string_view(summary.name))
        .Bind(first + 2, int64_t{summary.trophies})
        .Bind(first + 3, int64_t{summary.soft})
        .Bind(first + 4, int64_t{summary.hard})
        .Bind(first + 5, int64_t{summary.races})
        .Bind(first + 6, record)
        .Bind(first + 7, std::string_view(summary.flag.ToString()))
        .Bind(first + 8, std::string_view(summary.profileImage.ToString()));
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
              "record, flag, profile_image) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")),
          update(database.Prepare("UPDATE players SET public_id = ?2, name = ?3, trophies = ?4, soft = ?5, "
                                  "hard = ?6, races = ?7, record = ?8, flag = ?9, profile_image = ?10 "
                                  "WHERE row = ?1")),
          // The same, but for the indexed columns, whose indexes it then leaves alone.
          updateUnranked(database.Prepare("UPDATE players SET name = ?3, soft = ?5, hard = ?6, races = ?7, "
                                          "record = ?8, profile_image = ?10 WHERE row = ?1")),
          setRecovery(database.Prepare("UPDATE players SET recovery_hash = ?2 WHERE row = ?1")),
          replaceToken(
              database.Prepare("UPDATE players SET token_hash = ?2, recovery_hash = NULL WHERE row = ?1")),
          writeCar(database.Prepare(
              "INSERT INTO car_trophies (player, car, trophies, power, level) VALUES (?1, ?2, ?3, ?4, ?5) "
              "ON CONFLICT (player, car) DO UPDATE SET trophies = excluded.trophies, "
              "power = excluded.power, level = excluded.level "
              "WHERE trophies != excluded.trophies OR power != excluded.power OR level != excluded.level")),
          byToken(
              database.Prepare(fmt::format("SELECT {} FROM players WHERE token_hash = ?1", PlayerColumns))),
          byRecovery(database.Prepare(
              fmt::format("SELECT {} FROM players WHERE recovery_hash = ?1", PlayerColumns))),
          byPublicId(
              database.Prepare(fmt::format("SELECT {} FROM players WHERE public_id = ?1", PlayerColumns))),
          byRow(database.Prepare(fmt::format("SELECT {} FROM players WHERE row = ?1", PlayerColumns))),
          grantOrder(database.Prepare("INSERT OR IGNORE INTO orders (player, order_id) VALUES (?1, ?2)")),
          recordLap(database.Prepare(
              "INSERT INTO best_laps (player, track, car, seconds) VALUES (?1, ?2, ?3, ?4) "
              "ON CONFLICT (player, track, car) DO UPDATE SET seconds = min(seconds, excluded.seconds)")),
          count(database.Prepare("SELECT count(*) FROM players")),
          all(database.Prepare(fmt::format("SELECT {} FROM players ORDER BY row", SummaryColumns))) {}

    SqliteStatement begin, commit, rollback, mark, releaseMark, rollbackToMark;
    SqliteStatement insert, update, updateUnranked, setRecovery, replaceToken, writeCar;
    SqliteStatement byToken, byRecovery, byPublicId, byRow;
    SqliteStatement grantOrder, recordLap;
    SqliteStatement count, all;
};

PlayerStore::PlayerStore(const std::filesystem::path& folder, const Summarizer& summarize, LogLimits log)
    : _logLimits(log) {
    if (!folder.empty()) std::filesystem::create_directories(folder);
    _database = std::make_unique<SqliteDatabase>(folder.empty() ? folder : folder / FileName);
    // A commit is on disk before its replies leave: FULL syncs the log at each one, which one commit for each
    // poll makes affordable.
    _database->Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    // What stays read between commits, in KiB: a player's row fills about a page of 4 KiB, so this holds the
    // pages of several thousand players in play, and a commit rereads none of them.
    _database->Execute(fmt::format("PRAGMA cache_size = -{}", CacheKibibytes));
    Migrate(summarize);
    _statements = std::make_unique<Statements>(*_database);
    if (!folder.empty()) _checkpointer = std::make_unique<LogCheckpointer>(folder / FileName);
}

PlayerStore::~PlayerStore() {
    if (_database && _database->InTransaction()) Rollback();
}

void PlayerStore::Migrate(const Summarizer& summarize) {
    const int64_t version = _database->QueryInteger("PRAGMA user_version").value_or(0);
    if (version > SchemaVersion)
        throw StorageError(
            fmt::format("The database has schema {}, newer than this program's {}", version, SchemaVersion));
    if (version > 0 && version < SummarizedSince && !summarize)
        throw StorageError("This program cannot migrate a database of schema 1");
    // The summaries are filled once, in the last step, with every column there.
    const bool fill = version > 0 && version < LevelsSince && summarize;
    for (int64_t next = version; next < SchemaVersion; ++next) {
        _database->Execute("BEGIN IMMEDIATE");
        try {
            _database->Execute(PlayerSchema::Migrations[next]);
            if (fill && next + 1 == SchemaVersion) FillSummaries(summarize);
            _database->Execute(fmt::format("PRAGMA user_version = {}", next + 1));
            _database->Execute("COMMIT");
        } catch (...) {
            _database->Execute("ROLLBACK");
            throw;
        }
    }
}

void PlayerStore::FillSummaries(const Summarizer& summarize) {
    SqliteStatement page = _database->Prepare(fmt::format(
        "SELECT {} FROM players WHERE row > ?1 ORDER BY row LIMIT {}", PlayerColumns, SummarizedPage));
    SqliteStatement update =
        _database->Prepare("UPDATE players SET flag = ?2, profile_image = ?3 WHERE row = ?1");
    SqliteStatement writeCar = _database->Prepare(
        "INSERT OR REPLACE INTO car_trophies (player, car, trophies, power, level) VALUES (?1, ?2, ?3, ?4, "
        "?5)");
    for (int64_t after = 0;;) {
        std::vector<StoredPlayer> players;
        page.Bind(1, after);
        while (page.Step()) players.push_back({page.Integer(0), FromJsonText<PlayerRecord>(page.Text(1))});
        page.Reset();
        if (players.empty()) return;
        for (const StoredPlayer& player : players) {
            const PlayerSummary summary = summarize(player.record);
            update.Bind(1, player.row)
                .Bind(2, std::string_view(summary.flag.ToString()))
                .Bind(3, std::string_view(summary.profileImage.ToString()))
                .Run();
            for (const PlayerSummary::Car& car : summary.cars) {
                writeCar.Bind(1, player.row)
                    .Bind(2, std::string_view(car.id.ToString()))
                    .Bind(3, int64_t{car.trophies})
                    .Bind(4, int64_t{car.power})
                    .Bind(5, int64_t{car.level})
                    .Run();
            }
        }
        after = players.back().row;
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

void PlayerStore::CheckpointIfDue() {
    const int pages = _database->LogPages();
    if (pages < _logLimits.checkpoint || _database->InTransaction()) return;
    if (!_checkpointer) {
        _database->Checkpoint();
        return;
    }
    const int64_t log = _database->LogRestarts();
    if (_copied == std::pair(log, pages) || _checkpointer->Running()) return;
    // A log begins again only at a commit that finds all of it copied, which never happens while commits
    // keep coming during each pass. So the pages committed during the last pass are copied here, between
    // commits: a few hundred, or all that came since under a load so heavy that no pass leaves so few.
    const auto pass = _checkpointer->Finished();
    const bool tail = pass && pass->log == log && pages - pass->result.copied <= _logLimits.tail;
    if (tail || pages >= _logLimits.most) {
        _database->Checkpoint();
        _copied = {log, pages};
    } else {
        _checkpointer->Start(log);
    }
}

void PlayerStore::Rollback() {
    if (_database->InTransaction()) _statements->rollback.Run();
}

bool PlayerStore::HasPendingWrites() const {
    return _database->InTransaction();
}

void PlayerStore::Mark() {
    _markWanted = true;
}

void PlayerStore::ReleaseMark() {
    if (std::exchange(_markSet, false)) _statements->releaseMark.Run();
    _markWanted = false;
}

void PlayerStore::RollbackToMark() {
    if (std::exchange(_markSet, false)) {
        _statements->rollbackToMark.Run();
        _statements->releaseMark.Run();
    }
    _markWanted = false;
}

void PlayerStore::BeginWrite() {
    Begin();
    // Most requests write nothing here themselves, and then they need no mark.
    if (_markWanted && !std::exchange(_markSet, true)) _statements->mark.Run();
}

int64_t PlayerStore::Insert(std::string_view tokenHash, const PlayerSummary& summary,
                            const PlayerRecord& record) {
    BeginWrite();
    auto& insert = _statements->insert;
    insert.BindBlob(1, tokenHash);
    BindColumns(insert, 2, summary, RecordText(record));
    insert.Run();
    const int64_t row = _database->LastInsertedRow();
    WriteCars(row, summary);
    return row;
}

std::string_view PlayerStore::RecordText(const PlayerRecord& record) {
    _recordText.clear();
    AppendJsonText(_recordText, record);
    return _recordText;
}

void PlayerStore::WriteCars(int64_t row, const PlayerSummary& summary, const PlayerSummary* stored) {
    for (const PlayerSummary::Car& car : summary.cars) {
        if (stored && std::ranges::find(stored->cars, car) != stored->cars.end()) continue;
        _statements->writeCar.Bind(1, row)
            .Bind(2, std::string_view(car.id.ToString()))
            .Bind(3, int64_t{car.trophies})
            .Bind(4, int64_t{car.power})
            .Bind(5, int64_t{car.level})
            .Run();
    }
}

void PlayerStore::Update(int64_t row, const PlayerSummary& summary, const PlayerRecord& record,
                         const PlayerSummary* stored) {
    BeginWrite();
    const bool ranked = !stored || stored->publicId != summary.publicId ||
                        stored->trophies != summary.trophies || stored->flag != summary.flag;
    auto& update = ranked ? _statements->update : _statements->updateUnranked;
    update.Bind(1, row);
    BindColumns(update, 2, summary, RecordText(record));
    update.Run();
    WriteCars(row, summary, stored);
}

void PlayerStore::ReplaceToken(int64_t row, std::string_view tokenHash) {
    BeginWrite();
    _statements->replaceToken.Bind(1, row).BindBlob(2, tokenHash).Run();
}

void PlayerStore::SetRecoveryHash(int64_t row, std::string_view recoveryHash) {
    BeginWrite();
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

bool PlayerStore::GrantOrder(int64_t row, std::string_view orderId) {
    BeginWrite();
    _statements->grantOrder.Bind(1, row).Bind(2, orderId).Run();
    return _database->Changes() > 0;
}

void PlayerStore::RecordLap(int64_t row, UniqueId trackId, UniqueId carId, float seconds) {
    BeginWrite();
    _statements->recordLap.Bind(1, row)
        .Bind(2, std::string_view(trackId.ToString()))
        .Bind(3, std::string_view(carId.ToString()))
        .Bind(4, static_cast<double>(seconds))
        .Run();
}

std::vector<PlayerStore::Ranked> PlayerStore::Board(std::string_view board, std::string_view key,
                                                    const BoardFilter& filter, int limit) {
    const BoardQuery query = BoardOf(board, filter);
    // A player has a lap for each car it drove there: the walk skips all but the first, and so reads no
    // more than the limit times the cars.
    const bool eachPlayerOnce = board == "laps";
    SqliteStatement statement = _database->Prepare(
        fmt::format("{} ORDER BY {}{}", query.select, query.order, eachPlayerOnce ? "" : " LIMIT ?3"));
    statement.Bind(1, key);
    if (!eachPlayerOnce) statement.Bind(3, int64_t{limit});
    if (filter.flag) statement.Bind(2, std::string_view(filter.flag->ToString()));
    std::vector<Ranked> rows;
    std::set<int64_t> players;
    while (static_cast<int>(rows.size()) < limit && statement.Step()) {
        Ranked row = ReadRanked(statement);
        if (players.insert(row.row).second) rows.push_back(std::move(row));
    }
    return rows;
}

PlayerStore::Standing PlayerStore::StandingOn(std::string_view board, int64_t row, std::string_view key,
                                              const BoardFilter& filter) {
    const BoardQuery query = BoardOf(board, filter);
    const auto bind = [&](SqliteStatement& statement) {
        statement.Bind(1, key).Bind(3, row);
        if (filter.flag) statement.Bind(2, std::string_view(filter.flag->ToString()));
    };
    Standing standing;
    SqliteStatement own = _database->Prepare(
        fmt::format("{} AND players.row = ?3 ORDER BY {} LIMIT 1", query.select, query.order));
    bind(own);
    if (!own.Step()) return standing;
    standing.entry = ReadRanked(own);

    SqliteStatement ahead = _database->Prepare(
        fmt::format("SELECT count({}) FROM {} AND {}", query.counted, query.from, query.ahead));
    bind(ahead);
    ahead.Bind(4, int64_t{standing.entry->score})
        .Bind(5, int64_t{standing.entry->power})
        .Bind(6, static_cast<double>(standing.entry->seconds));
    standing.position = ahead.Step() ? static_cast<int>(ahead.Integer(0)) + 1 : 1;

    SqliteStatement all =
        _database->Prepare(fmt::format("SELECT count({}) FROM {}", query.counted, query.from));
    all.Bind(1, key);
    if (filter.flag) all.Bind(2, std::string_view(filter.flag->ToString()));
    standing.of = all.Step() ? all.Integer(0) : 0;
    return standing;
}

std::vector<PlayerStore::Ranked> PlayerStore::TopByTrophies(const BoardFilter& filter, int limit) {
    return Board("trophies", "", filter, limit);
}

std::vector<PlayerStore::Ranked> PlayerStore::TopByCar(UniqueId carId, const BoardFilter& filter, int limit) {
    return Board("cars", carId.ToString(), filter, limit);
}

std::vector<PlayerStore::Ranked> PlayerStore::TopLaps(UniqueId trackId, const BoardFilter& filter,
                                                      int limit) {
    return Board("laps", trackId.ToString(), filter, limit);
}

PlayerStore::Standing PlayerStore::TrophyStanding(int64_t row, const BoardFilter& filter) {
    return StandingOn("trophies", row, "", filter);
}

PlayerStore::Standing PlayerStore::CarStanding(int64_t row, UniqueId carId, const BoardFilter& filter) {
    return StandingOn("cars", row, carId.ToString(), filter);
}

PlayerStore::Standing PlayerStore::LapStanding(int64_t row, UniqueId trackId, const BoardFilter& filter) {
    return StandingOn("laps", row, trackId.ToString(), filter);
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
