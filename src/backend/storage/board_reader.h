#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/storage/player_boards.h"
#include "backend/storage/sqlite.h"

namespace velkor {

/// Reads the leaderboards on a thread and a read-only connection of its own, so that the thread that serves
/// and commits never waits for them. The write-ahead log lets it read what was last committed while the
/// commits go on; each read sees one commit whole.
class BoardReader {
public:
    /// Reads what it needs and gives the reply's text. It runs on the reader's thread, so it holds only what
    /// it was given.
    using Read = std::function<std::string(PlayerBoards&)>;

    /// A read done, with the caller's ticket: the reply, or none when the database failed it.
    struct Finished {
        uint64_t ticket = 0;
        std::optional<std::string> reply;
    };

    /// Opens its own connection to the file, which must be in WAL mode; throws `StorageError`.
    explicit BoardReader(const std::filesystem::path& file);
    /// Lets a read under way finish, and drops those that wait.
    ~BoardReader();
    BoardReader(const BoardReader&) = delete;
    BoardReader& operator=(const BoardReader&) = delete;

    /// Queues a read, to be read in the order posted.
    void Post(uint64_t ticket, Read read);
    /// The reads finished since the last call, in the order posted.
    std::vector<Finished> TakeFinished();
    /// Posted and not yet taken.
    size_t Unfinished() const;
    /// Holds the reads back, once the one under way has finished, until it is called with false: while the
    /// log is copied to its end, so that no read holds the log's pages and the next commit can begin it
    /// again.
    void Hold(bool hold);

private:
    struct Job {
        uint64_t ticket = 0;
        Read read;
    };

    void Run();
    std::optional<std::string> Perform(const Read& read);

    SqliteDatabase _database;  ///< used on `_thread` alone once it runs
    PlayerBoards _boards;      ///< on `_database`
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<Finished> _finished;
    size_t _unfinished = 0;
    bool _held = false;
    bool _reading = false;
    std::condition_variable _idle;
    bool _stopping = false;
    bool _failing =
        false;            ///< on `_thread`, since its last read that succeeded: a broken disk is logged once
    std::thread _thread;  ///< last, so that it starts once the rest is there
};

}  // namespace velkor
