#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "backend/player/player_record.h"
#include "backend/storage/log_checkpointer.h"
#include "backend/storage/player_summary.h"
#include "backend/storage/store_writer.h"
#include "backend/storage/stored_fields.h"

namespace velkor {

class PlayerBoards;
class SqliteDatabase;
class SqliteStatement;
class LogSync;
class StoredRaces;
struct StoredRace;

/// A player as stored: the row, the record, and the texts that it was read from.
struct StoredPlayer {
    int64_t row = 0;
    PlayerRecord record;
    StoredFields fields;
};

/// Whom a board ranks.
struct BoardFilter {
    std::optional<UniqueId> flag;  ///< only the players of this country
};

/// Every player, in one SQLite file in WAL mode. What is looked up across players (public id, trophies, best
/// laps) is in indexed columns; tokens and recovery codes only as their SHA-256. Writes wait in a transaction
/// until `Commit`, which makes them durable.
///
/// A store in a file commits on its `StoreWriter`'s thread: the players' changes that `Update` is given with
/// their changed fields, and the new players, are copied into a batch that the writer writes and commits
/// while the caller goes on. Every other use of the connection first waits for the batch under way, so that
/// the connection is never used by two threads at once. A store in memory writes and commits at once.
class PlayerStore {
public:
    static constexpr int SchemaVersion = 9;
    static constexpr std::string_view FileName = "backend.sqlite";

    /// What the indexed columns hold for a record.
    using Summarizer = std::function<PlayerSummary(const PlayerRecord&)>;

    /// An empty folder keeps the database in memory. Creates or migrates the schema; throws `StorageError`,
    /// also for a file that a later version has written, or one of schema 1 without a summarizer, which
    /// migrating it needs to fill the columns that schema lacked. Without one a file of schema 2 or 3 keeps
    /// its cars without levels until their players change.
    /// `syncLog` makes the log's commits durable, as `LogSync` has it.
    explicit PlayerStore(const std::filesystem::path& folder, const Summarizer& summarize = {},
                         LogLimits log = {}, std::function<bool()> syncLog = {});
    ~PlayerStore();

    /// What the store sets on its connection: its journal, syncs and cache.
    static void Configure(SqliteDatabase& database);

    /// Opens a transaction unless one is open.
    void Begin();
    /// Throws `StorageError`, after which nothing since `Begin` is stored. What it stored is durable when it
    /// returns.
    void Commit();
    /// The same, but durable only once `IsDurable` says so of the number it gives: the commit is written on
    /// the writer thread and the log synced on a thread of its own meanwhile, and one sync serves every
    /// commit made before it began. While the writer is busy the commit waits, and the commits made until it
    /// is free join it and give its number; `HandOver` hands it over then. A store in memory has each durable
    /// at once. Throws `StorageError` for a commit before that the writer could not make (see `Lost`): this
    /// one, made on top of it, is lost too.
    int64_t CommitUnsynced();
    /// Hands the writer the commit that waits for it, once it is free: call it between requests, and when
    /// `SyncDescriptor` has woken the caller. False when none was handed.
    bool HandOver();
    /// False for a lost commit until `Rollback` has taken it back, and then true: it is settled, not stored.
    bool IsDurable(int64_t commit) const;
    /// Whether the writer could not make that commit, or `Rollback` took it back before it was handed over:
    /// what it held is not stored, and the players it wrote are as before it.
    bool IsLost(int64_t commit) const;
    /// Whether the writer has made that commit: what it holds is stored, durable or not.
    bool IsWritten(int64_t commit) const;
    /// Whether the writer has ended a commit that it could not make, which `Rollback` has not taken back yet.
    /// It does not wait.
    bool Lost() const;
    /// Waits until the writer has ended every commit made so far, or one that it could not make.
    void Finish();
    /// Throws `StorageError` when a sync has failed, after which no commit is known to be durable, or when
    /// the commit is lost.
    void WaitDurable(int64_t commit);
    bool SyncFailed() const;
    /// The syncs of the log so far; 0 for a store in memory, whose commits need none.
    int64_t Syncs() const;
    /// How long the longest sync of the log since the last call took, in s.
    double TakeLongestSync();
    /// Becomes readable whenever a sync or the writer's commit has ended, for a wait for sockets; -1 for a
    /// store in memory.
    int SyncDescriptor() const;
    void Rollback();
    bool HasPendingWrites() const;
    /// Has a long log copied into the database, on a thread of its own, and copies here only the little that
    /// came in while that ran, so that the next commit can begin the log again. Outside a transaction; throws
    /// `StorageError`. The writer does the same after each of its commits, and while one is under way this
    /// leaves it to the writer.
    void CheckpointIfDue();
    /// Called with true before the log is copied to its end, and with false after: another connection that
    /// reads holds the log's pages while it reads, so that no commit could begin the log again.
    void HoldReadersWith(std::function<void(bool hold)> hold) { _holdReaders = std::move(hold); }

    /// Marks where one request's writes begin, so that a refused request can take back its own alone.
    void Mark();
    void ReleaseMark();
    void RollbackToMark();

    /// The row of a new player. The summary fills the indexed columns, and must agree with the record.
    /// `fields` are then those stored. It is written at the next mark, commit or other use of the store, so
    /// that a request that makes a player writes nothing itself; a token or public id that is taken then
    /// throws `StorageError` there.
    int64_t Insert(std::string_view tokenHash, const PlayerSummary& summary, const PlayerRecord& record,
                   StoredFields* fields = nullptr);
    /// Given what the row's columns hold now, it writes only those that differ, and keeps the indexes that
    /// they would move as they are: most changes touch neither. Given the fields as stored, it writes only
    /// those of the record that differ from them, and keeps them up to date; without, it writes all.
    void Update(int64_t row, const PlayerSummary& summary, const PlayerRecord& record,
                const PlayerSummary* stored = nullptr, StoredFields* fields = nullptr);
    /// The same, for fields that have taken the record already: it writes the texts of `changed`, which
    /// `StoredFields::Take` gave, so that a caller that needs to know them compares the record once. A store
    /// in a file copies what differs into the next commit's batch, and the writer writes it.
    void Update(int64_t row, const PlayerSummary& summary, StoredFields& fields,
                std::span<const size_t> changed, const PlayerSummary* stored);
    void SetRecoveryHash(int64_t row, std::string_view recoveryHash);
    /// Gives the player a new token and forgets their recovery code, which is good for one use.
    void ReplaceToken(int64_t row, std::string_view tokenHash);

    std::optional<StoredPlayer> FindByToken(std::string_view tokenHash);
    std::optional<StoredPlayer> FindByRecovery(std::string_view recoveryHash);
    std::optional<StoredPlayer> FindByPublicId(UniqueId publicId);
    std::optional<StoredPlayer> FindByRow(int64_t row);

    /// True the first time for each player and billing order, and false ever after, so that an order
    /// is granted once however often it is reported.
    bool GrantOrder(int64_t row, std::string_view orderId);

    /// Keeps the lower time.
    void RecordLap(int64_t row, UniqueId trackId, UniqueId carId, float seconds);

    /// Keeps a race under way, or forgets it once it is settled, with the changes of its players.
    void KeepRace(const StoredRace& race);
    void ForgetRace(UniqueId matchId);
    std::vector<StoredRace> Races();

    /// A row of a board.
    struct Ranked {
        int64_t row = 0;
        PlayerSummary player;
        UniqueId carId;
        int score = 0;         ///< trophies
        int power = 0;         ///< of the car
        float seconds = 0.0f;  ///< of the lap
        int level = 0;         ///< of the car
    };
    /// The most trophies first; ties by age.
    std::vector<Ranked> TopByTrophies(const BoardFilter& filter, int limit);
    /// The most trophies with that car first.
    std::vector<Ranked> TopByCar(UniqueId carId, const BoardFilter& filter, int limit);
    /// The fastest lap of each player on the track first, with the car it was driven in.
    std::vector<Ranked> TopLaps(UniqueId trackId, const BoardFilter& filter, int limit);
    /// The player's row and position (from 1) on each board, and how many the board ranks.
    struct Standing {
        std::optional<Ranked> entry;
        int position = 0;
        int64_t of = 0;
    };
    Standing TrophyStanding(int64_t row, const BoardFilter& filter);
    Standing CarStanding(int64_t row, UniqueId carId, const BoardFilter& filter);
    Standing LapStanding(int64_t row, UniqueId trackId, const BoardFilter& filter);

    /// The rows that the store has written since it opened, beside those it inserts for new players: for an
    /// operator, and for a bench to have the database alone write as much.
    struct Written {
        int64_t players = 0;     ///< updates of a player's own row
        int64_t fields = 0;      ///< rows of a record's fields
        int64_t fieldBytes = 0;  ///< of their texts
        int64_t cars = 0;        ///< rows of a player's cars
    };
    const Written& Writes() const { return _written; }

    /// The boards' reads on the store's own connection; of a store in a file, only between commits.
    PlayerBoards& Boards() { return *_boards; }

    int64_t PlayerCount();
    void ForEachPlayer(const std::function<void(const PlayerSummary&)>& visit);

private:
    void Migrate(const Summarizer& summarize);
    void FillSummaries(const Summarizer& summarize);
    void BeginWrite();
    /// Writes the players made since the last write.
    void WritePending();
    std::optional<StoredPlayer> FindOne(SqliteStatement& query);
    /// Waits for the writer's commit under way: before any use of the connection here.
    void Settle();
    /// Hands over the commit if it waits, and waits until the writer has ended it; false when it could not be
    /// made, nor one before on which it was made.
    bool MakeWritten(int64_t commit);
    /// On the writer thread.
    bool WriteBatch(StoreWriter::Batch& batch);
    void WriterEnded(bool made, bool commitWaits);
    /// The texts of those fields, as `stored` holds them.
    void WriteFields(int64_t row, StoredFields& stored, std::span<const size_t> fields);
    /// The player's own row, where it differs from what is stored.
    void WriteColumns(int64_t row, const PlayerSummary& summary, const PlayerSummary* stored);
    void WriteCars(int64_t row, const PlayerSummary& summary, const PlayerSummary* stored = nullptr);

    std::unique_ptr<SqliteDatabase> _database;
    struct Statements;
    std::unique_ptr<Statements> _statements;
    std::unique_ptr<PlayerBoards> _boards;
    std::unique_ptr<StoredRaces> _races;
    LogLimits _logLimits;
    std::unique_ptr<LogCheckpointer> _checkpointer;  ///< none for a database in memory
    std::unique_ptr<LogSync> _sync;                  ///< none for a database in memory
    int64_t _lastCommit = 0;                         ///< the number of the last commit, synced or not
    int64_t _writtenSync = 0;  ///< the log's number of the writer's last commit; the writer's own
    StoredFields _fields;      ///< for a write without the fields as stored, kept for its room
    std::function<void(bool)> _holdReaders;
    /// New players not written yet, with their rows, which the store numbers itself from `_nextRow` on.
    std::vector<PendingPlayer> _pending;
    /// Of `_pending`, those made before the request's mark.
    size_t _pendingBeforeMark = 0;
    void WriteInserts(std::span<const PendingPlayer> players);
    /// The same, on the caller's thread, where a failure leaves a transaction that cannot commit.
    void WriteInsertsHere(std::span<const PendingPlayer> players);
    /// Whether the writer has ended every commit handed to it; on the caller's thread.
    bool Idle() const { return !_writer || _writer->Idle(); }
    /// Stopped first when the store goes, once it has written what was handed over.
    std::unique_ptr<StoreWriter> _writer;  ///< none for a database in memory
    int64_t _nextRow = 0;                  ///< 0 until read from the file
    Written _written;
    bool _failed = false;  ///< a new player could not be written: the transaction cannot commit
    bool _markWanted = false;
    bool _markSet = false;
};

}  // namespace velkor
