#include "backend/storage/player_store.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/storage/log_checkpointer.h"
#include "backend/storage/log_sync.h"
#include "backend/storage/player_boards.h"
#include "backend/storage/player_schema.h"
#include "backend/storage/sqlite.h"
#include "backend/storage/stored_races.h"
#include "engine/core/log.h"
#include "engine/io/json_mapping.h"

namespace velkor {
namespace {

/// The schema from which on the indexed columns of each player are filled from its record, which the
/// summarizer reads, and the one from which on they hold the cars' levels.
constexpr int64_t SummarizedSince = 2;
constexpr int64_t LevelsSince = 4;
/// The schema from which on a record is kept as its fields: the summaries are filled before, from the
/// record's column.
constexpr int64_t FieldsSince = 7;
constexpr int SummarizedPage = 256;
constexpr int CacheKibibytes = 32 << 10;
static_assert(std::size(PlayerSchema::Migrations) == PlayerStore::SchemaVersion);

/// ?6 is the player's country, which a car's row keeps beside its key for the regional boards.
constexpr std::string_view WriteCarSql =
    "INSERT INTO car_trophies (player, car, trophies, power, level, flag) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
    "ON CONFLICT (player, car) DO UPDATE SET trophies = excluded.trophies, "
    "power = excluded.power, level = excluded.level "
    "WHERE trophies != excluded.trophies OR power != excluded.power OR level != excluded.level";

/// A player's row, and the record it was made with unless it was stored before records were kept whole.
constexpr std::string_view FindSql =
    "SELECT players.row, player_records.record FROM players "
    "LEFT JOIN player_records ON player_records.player = players.row WHERE players.{} = ?1";

/// Binds the columns that mirror the record, from index `first` on.
void BindColumns(SqliteStatement& statement, int first, const PlayerSummary& summary) {
    statement.Bind(first, summary.publicId)
        .Bind(first + 1, std::string_view(summary.name))
        .Bind(first + 2, int64_t{summary.trophies})
        .Bind(first + 3, int64_t{summary.soft})
        .Bind(first + 4, int64_t{summary.hard})
        .Bind(first + 5, int64_t{summary.races})
        .Bind(first + 6, summary.flag)
        .Bind(first + 7, summary.profileImage);
}

/// Whether the columns that the boards rank by differ.
bool RankedDiffer(const PlayerSummary& stored, const PlayerSummary& summary) {
    return stored.publicId != summary.publicId || stored.trophies != summary.trophies ||
           stored.flag != summary.flag;
}

/// Resets a statement when it goes, so that a read that throws leaves none stepped.
struct ResetAfter {
    explicit ResetAfter(SqliteStatement& statement) : statement(statement) {}
    ResetAfter(const ResetAfter&) = delete;
    ~ResetAfter() { statement.Reset(); }

    SqliteStatement& statement;
};

bool OthersDiffer(const PlayerSummary& stored, const PlayerSummary& summary) {
    return stored.name != summary.name || stored.soft != summary.soft || stored.hard != summary.hard ||
           stored.races != summary.races || stored.profileImage != summary.profileImage;
}

/// The columns of a summary that the player's own row holds, without its cars.
void CopyColumns(const PlayerSummary& from, PlayerSummary& to) {
    to.publicId = from.publicId;
    to.name.assign(from.name);
    to.trophies = from.trophies;
    to.soft = from.soft;
    to.hard = from.hard;
    to.races = from.races;
    to.flag = from.flag;
    to.profileImage = from.profileImage;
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
              "INSERT INTO players (row, token_hash, public_id, name, trophies, soft, hard, races, "
              "flag, profile_image) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")),
          insertRecord(database.Prepare("INSERT INTO player_records (player, record) VALUES (?1, ?2)")),
          update(database.Prepare("UPDATE players SET public_id = ?2, name = ?3, trophies = ?4, soft = ?5, "
                                  "hard = ?6, races = ?7, flag = ?8, profile_image = ?9 WHERE row = ?1")),
          // The same, but for the indexed columns, whose indexes it then leaves alone.
          updateUnranked(database.Prepare("UPDATE players SET name = ?3, soft = ?5, hard = ?6, races = ?7, "
                                          "profile_image = ?9 WHERE row = ?1")),
          writeField(database.Prepare("INSERT INTO player_fields (player, field, value) VALUES (?1, ?2, ?3) "
                                      "ON CONFLICT (player, field) DO UPDATE SET value = excluded.value")),
          readFields(database.Prepare("SELECT field, value FROM player_fields WHERE player = ?1")),
          setRecovery(database.Prepare("UPDATE players SET recovery_hash = ?2 WHERE row = ?1")),
          replaceToken(
              database.Prepare("UPDATE players SET token_hash = ?2, recovery_hash = NULL WHERE row = ?1")),
          writeCar(database.Prepare(WriteCarSql)),
          byToken(database.Prepare(fmt::format(FindSql, "token_hash"))),
          byRecovery(database.Prepare(fmt::format(FindSql, "recovery_hash"))),
          byPublicId(database.Prepare(fmt::format(FindSql, "public_id"))),
          byRow(database.Prepare(fmt::format(FindSql, "row"))),
          grantOrder(database.Prepare("INSERT OR IGNORE INTO orders (player, order_id) VALUES (?1, ?2)")),
          recordLap(database.Prepare(
              "INSERT INTO best_laps (player, track, car, seconds) VALUES (?1, ?2, ?3, ?4) "
              "ON CONFLICT (player, track, car) DO UPDATE SET seconds = min(seconds, excluded.seconds)")),
          // A tie keeps the car of the first lap.
          recordBest(database.Prepare(
              "INSERT INTO track_bests (player, track, flag, seconds, car) "
              "SELECT row, ?2, flag, ?4, ?3 FROM players WHERE row = ?1 "
              "ON CONFLICT (player, track) DO UPDATE SET seconds = excluded.seconds, car = excluded.car "
              "WHERE excluded.seconds < track_bests.seconds")),
          count(database.Prepare("SELECT count(*) FROM players")),
          all(database.Prepare(fmt::format("SELECT {} FROM players ORDER BY row", SummaryColumns))) {}

    SqliteStatement begin, commit, rollback, mark, releaseMark, rollbackToMark;
    SqliteStatement insert, insertRecord, update, updateUnranked, writeField, readFields, setRecovery,
        replaceToken, writeCar;
    SqliteStatement byToken, byRecovery, byPublicId, byRow;
    SqliteStatement grantOrder, recordLap, recordBest;
    SqliteStatement count, all;
};

PlayerStore::PlayerStore(const std::filesystem::path& folder, const Summarizer& summarize, LogLimits log,
                         std::function<bool()> syncLog)
    : _logLimits(log) {
    if (!folder.empty()) std::filesystem::create_directories(folder);
    _database = std::make_unique<SqliteDatabase>(folder.empty() ? folder : folder / FileName);
    Configure(*_database);
    Migrate(summarize);
    _statements = std::make_unique<Statements>(*_database);
    _boards = std::make_unique<PlayerBoards>(*_database);
    _races = std::make_unique<StoredRaces>(*_database);
    if (!folder.empty()) {
        _checkpointer = std::make_unique<LogCheckpointer>(folder / FileName);
        // A commit writes its log and goes on; the log is synced apart, and a commit counts as stored once
        // a sync that began after it has ended. A crash of the machine may lose the commits not yet synced,
        // never the file.
        _database->Execute("PRAGMA synchronous = NORMAL");
        auto log = folder / FileName;
        log += "-wal";
        _sync = std::make_unique<LogSync>(log, std::move(syncLog));
        _writer = std::make_unique<StoreWriter>(
            [this](StoreWriter::Batch& batch) { return WriteBatch(batch); },
            [this](bool made, bool commitWaits) { WriterEnded(made, commitWaits); });
    }
}

void PlayerStore::Configure(SqliteDatabase& database) {
    // A commit is on disk before its replies leave: FULL syncs the log at each one, which one commit for each
    // poll makes affordable.
    database.Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    // What stays read between commits, in KiB: a player's row fills about a page of 4 KiB, so this holds the
    // pages of several thousand players in play, and a commit rereads none of them.
    database.Execute(fmt::format("PRAGMA cache_size = -{}", CacheKibibytes));
    // The copies of the pages that a statement or a savepoint may have to take back stay in memory: in a
    // file, once one statement's grew past 64 KiB, every later statement of the transaction wrote its pages
    // there.
    database.Execute("PRAGMA temp_store = MEMORY");
}

PlayerStore::~PlayerStore() {
    _writer.reset();
    if (_database && _database->InTransaction()) Rollback();
}

bool PlayerStore::WriteBatch(StoreWriter::Batch& batch) {
    try {
        // The caller may have begun the transaction with writes of its own.
        if (!_database->InTransaction()) _statements->begin.Run();
        WriteInserts(batch.inserts);
        for (size_t at = 0; at < batch.used; ++at) {
            const StoreWriter::Batch::Columns& columns = batch.columns[at];
            auto& update = columns.ranked ? _statements->update : _statements->updateUnranked;
            update.Bind(1, columns.row);
            BindColumns(update, 2, columns.summary);
            update.Run();
        }
        auto& write = _statements->writeField;
        for (const StoreWriter::Batch::Field& field : batch.fields) {
            write.Bind(1, field.row)
                .BindStatic(2, StoredFields::Name(field.field))
                .BindStatic(3, std::string_view(batch.texts).substr(field.at, field.size))
                .Run();
        }
        for (const StoreWriter::Batch::Car& car : batch.cars) {
            _statements->writeCar.Bind(1, car.row)
                .Bind(2, car.car.id)
                .Bind(3, int64_t{car.car.trophies})
                .Bind(4, int64_t{car.car.power})
                .Bind(5, int64_t{car.car.level})
                .Bind(6, car.flag)
                .Run();
        }
        _statements->commit.Run();
    } catch (const StorageError& failure) {
        Log::Error("Cannot commit: {}", failure.what());
        Log::Guard("Cannot take back a commit", [this] {
            if (_database->InTransaction()) _statements->rollback.Run();
        });
        return false;
    }
    _writtenSync = _sync->Committed();
    // Between commits, as the caller would have.
    Log::Guard("Cannot checkpoint the database",
               [this] { _checkpointer->KeepShort(*_database, _logLimits, _holdReaders); });
    return true;
}

void PlayerStore::WriterEnded(bool made, bool commitWaits) {
    // For a caller whose next commit waits for the writer, one whose commit has failed, which no sync will
    // tell, and one whose commit's sync ended first, and so told of a commit that had not ended yet. Any
    // other hears of the commit from its sync: a wake-up less for each commit that comes alone.
    if (!made || commitWaits || _sync->Durable() >= _writtenSync) _sync->Wake();
}

void PlayerStore::Settle() {
    if (_writer) _writer->Settle();
}

void PlayerStore::Finish() {
    if (!_writer) return;
    if (_writer->Waiting()) {
        Settle();
        HandOver();
    }
    Settle();
}

bool PlayerStore::HandOver() {
    if (!_writer || !_writer->HandOver(_pending)) return false;
    _pendingBeforeMark = 0;
    return true;
}

bool PlayerStore::MakeWritten(int64_t commit) {
    const auto waiting = [&] { return _writer && _writer->Waiting() && commit == _lastCommit; };
    if (waiting()) Finish();
    Settle();
    return !IsLost(commit) && !waiting();
}

void PlayerStore::Migrate(const Summarizer& summarize) {
    const int64_t version = _database->QueryInteger("PRAGMA user_version").value_or(0);
    if (version > SchemaVersion)
        throw StorageError(
            fmt::format("The database has schema {}, newer than this program's {}", version, SchemaVersion));
    if (version > 0 && version < SummarizedSince && !summarize)
        throw StorageError("This program cannot migrate a database of schema 1");
    // The summaries are filled once, with every column there, in the last step that has the record's column.
    const bool fill = version > 0 && version < LevelsSince && summarize;
    static_assert(LevelsSince < FieldsSince);
    for (int64_t next = version; next < SchemaVersion; ++next) {
        _database->Execute("BEGIN IMMEDIATE");
        try {
            _database->Execute(PlayerSchema::Migrations[next]);
            if (fill && next + 1 == FieldsSince - 1) FillSummaries(summarize);
            _database->Execute(fmt::format("PRAGMA user_version = {}", next + 1));
            _database->Execute("COMMIT");
        } catch (...) {
            _database->Execute("ROLLBACK");
            throw;
        }
    }
}

void PlayerStore::FillSummaries(const Summarizer& summarize) {
    SqliteStatement page = _database->Prepare(
        fmt::format("SELECT row, record FROM players WHERE row > ?1 ORDER BY row LIMIT {}", SummarizedPage));
    SqliteStatement update =
        _database->Prepare("UPDATE players SET flag = ?2, profile_image = ?3 WHERE row = ?1");
    SqliteStatement writeCar = _database->Prepare(WriteCarSql);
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
                    .Bind(6, std::string_view(summary.flag.ToString()))
                    .Run();
            }
        }
        after = players.back().row;
    }
}

void PlayerStore::Begin() {
    Settle();
    if (!_database->InTransaction()) _statements->begin.Run();
}

void PlayerStore::Commit() {
    const int64_t commit = CommitUnsynced();
    if (!MakeWritten(commit)) {
        Rollback();
        throw StorageError("The commit could not be made");
    }
    WaitDurable(commit);
}

int64_t PlayerStore::CommitUnsynced() {
    if (!_writer) {
        try {
            WritePending();
            if (_failed) throw StorageError("A new player could not be stored");
            if (!_database->InTransaction()) return _lastCommit;
            _statements->commit.Run();
        } catch (const StorageError&) {
            Rollback();
            throw;
        }
        return ++_lastCommit;
    }
    if (Lost() || _failed) {
        const bool lost = Lost();
        Rollback();
        throw StorageError(lost ? "The commit before, on which this one was made, could not be made"
                                : "A new player could not be stored");
    }
    // A commit with nothing to write waits for nothing: what it answered is durable with the commit before,
    // made or still waiting. While the writer has the connection, nothing was written here, nor any
    // transaction begun.
    const bool nothing =
        _writer->Staging().Empty() && _pending.empty() && (!Idle() || !_database->InTransaction());
    if (nothing) return _lastCommit;
    // Whatever comes until the writer is free joins the one that waits.
    if (!_writer->Waiting()) _writer->Wait(++_lastCommit);
    HandOver();
    return _lastCommit;
}

bool PlayerStore::IsLost(int64_t commit) const {
    return _writer && _writer->IsLost(commit);
}

bool PlayerStore::IsWritten(int64_t commit) const {
    if (!_writer) return commit <= _lastCommit;
    return _writer->HasEnded(commit) && !IsLost(commit);
}

bool PlayerStore::Lost() const {
    return _writer && _writer->Lost();
}

bool PlayerStore::IsDurable(int64_t commit) const {
    if (!_sync) return true;
    // Settled, not stored, for its failures to be told.
    if (_writer->TakenBack(commit)) return true;
    // Waiting for the writer, or being written.
    if (!_writer->HasEnded(commit)) return false;
    if (IsLost(commit)) return false;
    // The log counts the commits made: every number before, less those lost.
    const int64_t lost = _writer->TakenBackUpTo(commit);
    return _sync->Durable() >= commit - lost;
}

void PlayerStore::WaitDurable(int64_t commit) {
    if (!_sync) return;
    if (!MakeWritten(commit)) throw StorageError("The commit could not be made");
    const int64_t lost = _writer->TakenBackUpTo(commit);
    _sync->WaitFor(commit - lost);
    if (_sync->Durable() < commit - lost) throw StorageError("The database's log could not be synced");
}

bool PlayerStore::SyncFailed() const {
    return _sync && _sync->Failed();
}

int64_t PlayerStore::Syncs() const {
    return _sync ? _sync->Syncs() : 0;
}

double PlayerStore::TakeLongestSync() {
    return _sync ? _sync->TakeLongest() : 0.0;
}

int PlayerStore::SyncDescriptor() const {
    return _sync ? _sync->Descriptor() : -1;
}

void PlayerStore::CheckpointIfDue() {
    // The writer checkpoints after each of its commits.
    if (!Idle() || _database->InTransaction()) return;
    if (_checkpointer) {
        _checkpointer->KeepShort(*_database, _logLimits, _holdReaders);
    } else if (_database->LogPages() >= _logLimits.checkpoint) {
        _database->Checkpoint();
    }
}

void PlayerStore::Rollback() {
    if (_writer) _writer->TakeBack();
    _pending.clear();
    _pendingBeforeMark = 0;
    _nextRow = 0;
    _failed = false;
    if (_database->InTransaction()) _statements->rollback.Run();
}

bool PlayerStore::HasPendingWrites() const {
    if (!_pending.empty() ||
        (_writer && (_writer->Waiting() || _writer->Lost() || !_writer->Staging().Empty())))
        return true;
    // While the writer has the connection, nothing was written here.
    return Idle() && _database->InTransaction();
}

void PlayerStore::Mark() {
    // The players made by the requests before are written outside this one's savepoint, if it has one.
    _pendingBeforeMark = _pending.size();
    _markWanted = true;
}

void PlayerStore::ReleaseMark() {
    if (std::exchange(_markSet, false)) _statements->releaseMark.Run();
    _markWanted = false;
}

void PlayerStore::RollbackToMark() {
    // Whatever still waits beyond those was made since the mark.
    const size_t before = std::min(_pendingBeforeMark, _pending.size());
    _nextRow -= static_cast<int64_t>(_pending.size() - before);
    _pending.resize(before);
    if (std::exchange(_markSet, false)) {
        _statements->rollbackToMark.Run();
        _statements->releaseMark.Run();
    }
    _markWanted = false;
}

void PlayerStore::BeginWrite() {
    Settle();
    Begin();
    if (_markWanted && !_markSet && _pendingBeforeMark > 0) {
        // The players of the requests before, outside the mark.
        const size_t before = std::min(_pendingBeforeMark, _pending.size());
        WriteInsertsHere(std::span(_pending).first(before));
        _pending.erase(_pending.begin(), _pending.begin() + static_cast<ptrdiff_t>(before));
        _pendingBeforeMark = 0;
    }
    // Most requests write nothing here themselves, and then they need no mark.
    if (_markWanted && !std::exchange(_markSet, true)) _statements->mark.Run();
    // Inside the mark: only the request's own players still wait.
    if (!_pending.empty()) {
        WriteInsertsHere(_pending);
        _pending.clear();
        _pendingBeforeMark = 0;
    }
}

int64_t PlayerStore::Insert(std::string_view tokenHash, const PlayerSummary& summary,
                            const PlayerRecord& record, StoredFields* fields) {
    // Written when the store is next used, or at the next mark or commit, so that a request that makes a
    // player writes nothing itself and needs no savepoint to take it back: a savepoint copies every page the
    // request then touches, and a new player touches a dozen.
    if (_nextRow == 0) {
        Settle();
        _nextRow = _database->QueryInteger("SELECT coalesce(max(row), 0) FROM players").value() + 1;
    }
    StoredFields& stored = fields ? *fields : _fields;
    _pending.push_back({_nextRow, std::string(tokenHash), summary, std::string(stored.Keep(record))});
    return _nextRow++;
}

void PlayerStore::WritePending() {
    Settle();
    if (_pending.empty()) return;
    BeginWrite();
}

void PlayerStore::WriteInsertsHere(std::span<const PendingPlayer> players) {
    try {
        WriteInserts(players);
    } catch (const StorageError&) {
        // A request that has been answered made one of them: nothing of this transaction may be stored.
        _failed = true;
        throw;
    }
}

void PlayerStore::WriteInserts(std::span<const PendingPlayer> players) {
    for (const PendingPlayer& player : players) {
        auto& insert = _statements->insert;
        insert.Bind(1, player.row).BindBlob(2, player.tokenHash);
        BindColumns(insert, 3, player.summary);
        insert.Run();
        // The record whole, in one row, where a row for each field would be thirty.
        _statements->insertRecord.Bind(1, player.row).BindStatic(2, player.record).Run();
        WriteCars(player.row, player.summary);
    }
}

void PlayerStore::WriteFields(int64_t row, StoredFields& stored, std::span<const size_t> fields) {
    auto& write = _statements->writeField;
    for (const size_t field : fields) {
        const std::string_view text = stored.Text(field);
        write.Bind(1, row).BindStatic(2, StoredFields::Name(field)).BindStatic(3, text).Run();
        ++_written.fields;
        _written.fieldBytes += static_cast<int64_t>(text.size());
    }
}

void PlayerStore::WriteCars(int64_t row, const PlayerSummary& summary, const PlayerSummary* stored) {
    for (const PlayerSummary::Car& car : summary.cars) {
        if (stored && std::ranges::find(stored->cars, car) != stored->cars.end()) continue;
        // Only a stored player's: a new one's cars go with its row, which the writer may be writing.
        if (stored) ++_written.cars;
        _statements->writeCar.Bind(1, row)
            .Bind(2, car.id)
            .Bind(3, int64_t{car.trophies})
            .Bind(4, int64_t{car.power})
            .Bind(5, int64_t{car.level})
            .Bind(6, summary.flag)
            .Run();
    }
}

void PlayerStore::WriteColumns(int64_t row, const PlayerSummary& summary, const PlayerSummary* stored) {
    const bool ranked = !stored || RankedDiffer(*stored, summary);
    if (!ranked && !OthersDiffer(*stored, summary)) return;
    auto& update = ranked ? _statements->update : _statements->updateUnranked;
    update.Bind(1, row);
    BindColumns(update, 2, summary);
    update.Run();
    ++_written.players;
}

void PlayerStore::Update(int64_t row, const PlayerSummary& summary, const PlayerRecord& record,
                         const PlayerSummary* stored, StoredFields* fields) {
    StoredFields& kept = fields ? *fields : _fields;
    if (!fields) kept.Clear();
    BeginWrite();
    WriteColumns(row, summary, stored);
    WriteFields(row, kept, kept.Take(record));
    WriteCars(row, summary, stored);
}

void PlayerStore::Update(int64_t row, const PlayerSummary& summary, StoredFields& fields,
                         std::span<const size_t> changed, const PlayerSummary* stored) {
    if (_writer) {
        // Worked out here, and written by the writer from copies: the fields change again meanwhile.
        StoreWriter::Batch& batch = _writer->Staging();
        const bool ranked = !stored || RankedDiffer(*stored, summary);
        if (ranked || OthersDiffer(*stored, summary)) {
            StoreWriter::Batch::Columns& columns = batch.NextColumns();
            columns.row = row;
            columns.ranked = ranked;
            CopyColumns(summary, columns.summary);
            ++_written.players;
        }
        for (const size_t field : changed) {
            const std::string_view text = fields.Text(field);
            batch.fields.push_back({row, field, batch.texts.size(), text.size()});
            batch.texts.append(text);
            ++_written.fields;
            _written.fieldBytes += static_cast<int64_t>(text.size());
        }
        for (const PlayerSummary::Car& car : summary.cars) {
            if (stored && std::ranges::find(stored->cars, car) != stored->cars.end()) continue;
            _written.cars += stored != nullptr;
            batch.cars.push_back({row, car, summary.flag});
        }
        return;
    }
    BeginWrite();
    WriteColumns(row, summary, stored);
    WriteFields(row, fields, changed);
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
    WritePending();
    // Reset however the reading ends, so that no read stays open to hold the log.
    const ResetAfter queried(query);
    if (!query.Step()) return std::nullopt;
    StoredPlayer player{query.Integer(0), {}, {}};
    // A player made before the records were written whole has every field in a row of its own.
    if (!query.IsNull(1)) player.fields.Load(query.TextView(1));
    const ResetAfter read(_statements->readFields.Bind(1, player.row));
    while (read.statement.Step()) player.fields.Set(read.statement.TextView(0), read.statement.TextView(1));
    player.record = player.fields.Record();
    return player;
}

std::optional<StoredPlayer> PlayerStore::FindByToken(std::string_view tokenHash) {
    return FindOne(_statements->byToken.BindBlob(1, tokenHash));
}

std::optional<StoredPlayer> PlayerStore::FindByRecovery(std::string_view recoveryHash) {
    return FindOne(_statements->byRecovery.BindBlob(1, recoveryHash));
}

std::optional<StoredPlayer> PlayerStore::FindByPublicId(UniqueId publicId) {
    return FindOne(_statements->byPublicId.Bind(1, publicId));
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
    const std::string track = trackId.ToString();
    const std::string car = carId.ToString();
    for (SqliteStatement* statement : {&_statements->recordLap, &_statements->recordBest}) {
        statement->Bind(1, row)
            .Bind(2, std::string_view(track))
            .Bind(3, std::string_view(car))
            .Bind(4, static_cast<double>(seconds))
            .Run();
    }
}

void PlayerStore::KeepRace(const StoredRace& race) {
    BeginWrite();
    _races->Keep(race);
}

void PlayerStore::ForgetRace(UniqueId matchId) {
    BeginWrite();
    _races->Forget(matchId);
}

std::vector<StoredRace> PlayerStore::Races() {
    WritePending();
    return _races->All();
}

std::vector<PlayerStore::Ranked> PlayerStore::TopByTrophies(const BoardFilter& filter, int limit) {
    WritePending();
    return _boards->Top(PlayerBoards::Kind::Trophies, "", filter, limit);
}

std::vector<PlayerStore::Ranked> PlayerStore::TopByCar(UniqueId carId, const BoardFilter& filter, int limit) {
    WritePending();
    return _boards->Top(PlayerBoards::Kind::Cars, carId.ToString(), filter, limit);
}

std::vector<PlayerStore::Ranked> PlayerStore::TopLaps(UniqueId trackId, const BoardFilter& filter,
                                                      int limit) {
    WritePending();
    return _boards->Top(PlayerBoards::Kind::Laps, trackId.ToString(), filter, limit);
}

PlayerStore::Standing PlayerStore::TrophyStanding(int64_t row, const BoardFilter& filter) {
    WritePending();
    return _boards->StandingOf(PlayerBoards::Kind::Trophies, row, "", filter);
}

PlayerStore::Standing PlayerStore::CarStanding(int64_t row, UniqueId carId, const BoardFilter& filter) {
    WritePending();
    return _boards->StandingOf(PlayerBoards::Kind::Cars, row, carId.ToString(), filter);
}

PlayerStore::Standing PlayerStore::LapStanding(int64_t row, UniqueId trackId, const BoardFilter& filter) {
    WritePending();
    return _boards->StandingOf(PlayerBoards::Kind::Laps, row, trackId.ToString(), filter);
}

int64_t PlayerStore::PlayerCount() {
    WritePending();
    auto& query = _statements->count;
    const int64_t count = query.Step() ? query.Integer(0) : 0;
    query.Reset();
    return count;
}

void PlayerStore::ForEachPlayer(const std::function<void(const PlayerSummary&)>& visit) {
    WritePending();
    auto& query = _statements->all;
    while (query.Step()) visit(ReadSummary(query, 0));
    query.Reset();
}

}  // namespace velkor
