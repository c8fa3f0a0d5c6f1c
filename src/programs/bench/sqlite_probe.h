#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace velkor {
class LogCheckpointer;
class SqliteDatabase;
}  // namespace velkor

namespace velkor {
class ChildProcess;
}

namespace velkor::bench {

/// What a `velkor-backend` has answered, and in how many commits, as it logs them when asked.
struct Served {
    int64_t answered = 0;
    int64_t commits = 0;
    int64_t allocations = 0;  ///< on its serving thread

    /// Requests to a commit, since `before`.
    double BatchSince(const Served& before) const;
};

/// Asks the backend, which logs to `log`, with SIGUSR1; throws when it does not say within 10 s.
Served AskServed(ChildProcess& backend, const std::filesystem::path& log);

/// The average length of the records of the last `players` players of the store in `folder`, as JSON.
double StoredRecordBytes(const std::filesystem::path& folder, int players);

/// What SQLite alone commits on the backend's terms: its database's settings, a record of a player's size
/// to each row, each batch in one transaction that syncs the log, and the log copied on a thread of its own
/// once it is long. The backend's figures over these are what its own work costs beside the database's.
class SqliteProbe {
public:
    /// Its database in `folder`.
    SqliteProbe(const std::filesystem::path& folder, size_t recordBytes);
    ~SqliteProbe();

    /// Rows a second: `rows` new players, a record and a token's hash each, `batch` to a commit on average.
    double Insert(int64_t rows, double batch);
    /// Rows a second: `rows` rewrites of a record, of the last `players` inserted in turn.
    double Rewrite(int64_t rows, int players, double batch);

private:
    /// Runs `write` for each row, committing whenever the batches' share says.
    template <class Write>
    double Commit(int64_t rows, double batch, const Write& write);
    /// The record of its size, different at each call.
    const std::string& NextRecord();

    std::unique_ptr<SqliteDatabase> _database;
    std::unique_ptr<LogCheckpointer> _checkpointer;
    std::string _record;
    int64_t _written = 0;
};

}  // namespace velkor::bench
