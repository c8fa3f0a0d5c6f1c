#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "backend/storage/sqlite.h"

namespace velkor {

/// When a store's write-ahead log is copied into the database, in pages of 4 KiB.
struct LogLimits {
    /// From this length on, by a checkpoint on a thread of its own. The players in play rewrite the same
    /// pages, which a checkpoint copies once each, so a long log costs little more to copy than a short one,
    /// and the moments at which the log begins again (see `tail`) are rare.
    int checkpoint = 32768;
    /// What the committing thread copies itself once that checkpoint is done: the pages committed while it
    /// ran, a few hundred at a steady load, which take a millisecond and two syncs or, on a busy disk, 20.
    int tail = 512;
    int most = 2 * 32768;  ///< copied there whatever is left, under a load that leaves no short tail
};

/// Copies a database's write-ahead log into the database on a thread and a connection of its own, so that
/// the thread that commits never waits for the copy, nor for the sync of the database that ends it. Its
/// checkpoints are passive: they take no lock that a commit waits for, and what is committed meanwhile stays
/// in the log, synced and durable, for the next pass.
class LogCheckpointer {
public:
    /// Opens its own connection to the file, which must be in WAL mode; throws `StorageError`.
    explicit LogCheckpointer(const std::filesystem::path& file);
    /// Lets a pass under way finish.
    ~LogCheckpointer();
    LogCheckpointer(const LogCheckpointer&) = delete;
    LogCheckpointer& operator=(const LogCheckpointer&) = delete;

    /// What a finished pass found, and of which log: `log` is the caller's tag for the log as it began, for
    /// a log that has begun again since is another.
    struct Pass {
        int64_t log = 0;
        SqliteDatabase::CheckpointResult result;
    };

    /// Begins a pass over the log as it is now, unless one is under way.
    void Start(int64_t log);
    bool Running() const;
    /// The last pass, once it has finished and until the next begins; none when it failed.
    std::optional<Pass> Finished() const;

    /// Keeps the log of `committing`, the connection that commits to the same file, within `limits`: passes
    /// here once it is long, and on `committing` the little that came in while one ran, so that its next
    /// commit can begin the log again. Call it between its commits. `holdReaders`, when given, holds the
    /// reads of other connections (true) while that little is copied, and lets them go on again (false).
    void KeepShort(SqliteDatabase& committing, const LogLimits& limits,
                   const std::function<void(bool hold)>& holdReaders = {});

private:
    void Run();

    SqliteDatabase _database;  ///< used on `_thread` alone once it runs
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _wanted = false;
    bool _running = false;
    bool _stopping = false;
    bool _failing =
        false;  ///< on `_thread`, since its last pass that succeeded: a broken disk is logged once
    Pass _pass;
    std::optional<Pass> _finished;
    /// On the committing connection's thread: the log and its length when it was last copied whole, so that
    /// the next commit can begin it again.
    std::pair<int64_t, int> _copied{-1, 0};
    std::thread _thread;  ///< last, so that it starts once the rest is there
};

}  // namespace velkor
