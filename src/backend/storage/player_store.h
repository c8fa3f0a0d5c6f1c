#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/player/player_record.h"

namespace velkor {

class SqliteDatabase;
class SqliteStatement;

/// A player as stored: the row, and the record.
struct StoredPlayer {
    int64_t row = 0;
    PlayerRecord record;
};

/// One line of an operator's list, or of a leaderboard.
struct PlayerSummary {
    UniqueId publicId;
    std::string name;
    int trophies = 0;
    int soft = 0;
    int hard = 0;
    int races = 0;
};

/// Every player, in one SQLite file in WAL mode. What is looked up across players (public id, trophies, best
/// laps) is in indexed columns; tokens and recovery codes only as their SHA-256. Writes wait in a transaction
/// until `Commit`, which makes them durable.
class PlayerStore {
public:
    static constexpr int SchemaVersion = 1;
    static constexpr std::string_view FileName = "backend.sqlite";

    /// An empty folder keeps the database in memory. Creates or migrates the schema; throws `StorageError`,
    /// also for a file that a later version has written.
    explicit PlayerStore(const std::filesystem::path& folder);
    ~PlayerStore();

    /// Opens a transaction unless one is open.
    void Begin();
    /// Throws `StorageError`, after which nothing since `Begin` is stored.
    void Commit();
    void Rollback();
    bool HasPendingWrites() const;

    /// Marks where one request's writes begin, so that a refused request can take back its own alone.
    void Mark();
    void ReleaseMark();
    void RollbackToMark();

    /// The row of a new player. Throws `StorageError` for a token or public id that is taken. The summary
    /// fills the indexed columns, and must agree with the record.
    int64_t Insert(std::string_view tokenHash, const PlayerSummary& summary, const PlayerRecord& record);
    void Update(int64_t row, const PlayerSummary& summary, const PlayerRecord& record);
    void SetRecoveryHash(int64_t row, std::string_view recoveryHash);

    std::optional<StoredPlayer> FindByToken(std::string_view tokenHash);
    std::optional<StoredPlayer> FindByRecovery(std::string_view recoveryHash);
    std::optional<StoredPlayer> FindByPublicId(UniqueId publicId);
    std::optional<StoredPlayer> FindByRow(int64_t row);

    /// True the first time for each pair of kind and key, and false ever after: for what must happen once,
    /// such as the settlement of a match or the grant of an order.
    bool Claim(std::string_view kind, std::string_view key);

    /// Keeps the lower time.
    void RecordLap(int64_t row, UniqueId trackId, UniqueId carId, float seconds);

    /// The most trophies first; ties by age.
    std::vector<PlayerSummary> TopByTrophies(int limit);
    /// 1 for the player with the most trophies.
    int TrophyRank(int64_t row);
    struct Lap {
        PlayerSummary player;
        UniqueId carId;
        float seconds = 0;
    };
    /// The fastest first. An empty car id means every car.
    std::vector<Lap> TopLaps(UniqueId trackId, UniqueId carId, int limit);

    int64_t PlayerCount();
    void ForEachPlayer(const std::function<void(const PlayerSummary&)>& visit);

private:
    void Migrate();
    std::optional<StoredPlayer> FindOne(SqliteStatement& query);
    std::vector<PlayerSummary> Summaries(SqliteStatement& query);

    std::unique_ptr<SqliteDatabase> _database;
    struct Statements;
    std::unique_ptr<Statements> _statements;
};

}  // namespace velkor
