#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velkor {
class LogCheckpointer;
class SqliteDatabase;
}  // namespace velkor

namespace velkor {
class ChildProcess;
}

namespace velkor::bench {

/// What a `velkor-backend` has answered, in how many commits, and what it wrote, as it logs them when asked.
struct Served {
    int64_t answered = 0;
    int64_t commits = 0;
    int64_t allocations = 0;  ///< on its serving thread
    /// Rows written beside those of new players: players' own, records' fields (and their bytes), cars'.
    int64_t players = 0;
    int64_t fields = 0;
    int64_t fieldBytes = 0;
    int64_t cars = 0;
    /// Syncs of the log, each of which made one or more commits durable.
    int64_t syncs = 0;
    /// The longest of them since the ask before, in ms; 0 from a backend that does not say.
    double longestSyncMs = 0.0;

    /// Requests to a sync of the log since `before`: to a commit for a backend that syncs each.
    double BatchSince(const Served& before) const;
    /// What was written since `before`, with the longest sync since.
    Served Since(const Served& before) const;
};

/// Asks the backend, which logs to `log`, with SIGUSR1; throws when it does not say within 10 s.
Served AskServed(ChildProcess& backend, const std::filesystem::path& log);

/// What the backend stores of a new player, read from its database: the values of the last player's row and
/// cars, the length of its record, and the names of the fields stored apart since.
struct StoredShape {
    std::string name;
    std::string flag;
    std::string profileImage;
    int64_t soft = 0;
    int64_t hard = 0;
    double recordBytes = 0.0;  ///< on average, over the last players
    struct Car {
        std::string id;
        int64_t power = 0;
        int64_t level = 0;
    };
    std::vector<Car> cars;
    std::vector<std::string> fields;
};

/// Of the store in `folder`, over its last `players` players.
StoredShape ReadStoredShape(const std::filesystem::path& folder, int players);

/// What SQLite alone commits of the same stored data, on the backend's terms: the store's schema, with every
/// index and trigger, and its connection's settings; a new player's rows as the backend writes them, with the
/// hash of a token of its own; a change as the rows that the backend wrote for the changes, on average; each
/// batch in one transaction that syncs the log, and the log copied on a thread of its own once it is long.
/// The backend's figures over these are what its own work costs beside the database's.
class SqliteProbe {
public:
    /// Its database in `folder`.
    SqliteProbe(const std::filesystem::path& folder, StoredShape shape);
    ~SqliteProbe();

    /// Players a second: `rows` new players, `batch` to a commit on average.
    double Insert(int64_t rows, double batch);
    /// Changes a second: `written`'s rows over `changes` changes, to the last `players` players in turn.
    double Rewrite(int64_t changes, const Served& written, int players, double batch);

private:
    /// Runs `write` for each of `rows`, committing whenever the batches' share says.
    template <class Write>
    double Commit(int64_t rows, double batch, const Write& write);
    /// A text of that length, different at each call, as a player's texts are.
    std::string_view NextText(size_t bytes);

    StoredShape _shape;
    std::unique_ptr<SqliteDatabase> _database;
    std::unique_ptr<LogCheckpointer> _checkpointer;
    std::string _text;
    int64_t _written = 0;
};

}  // namespace velkor::bench
