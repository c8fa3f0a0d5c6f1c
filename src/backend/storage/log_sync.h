#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace velkor {

/// Makes a database's commits durable on a thread of its own. The committing connection writes its commits
/// to the write-ahead log without waiting for the disk (which keeps the file sound, and may lose the last
/// commits to a crash of the machine), and a commit is durable once a sync of the log that began after it has
/// ended. Meanwhile the committing thread goes on with the next commits, and each sync makes every commit
/// before it durable at once, however many there were.
class LogSync {
public:
    /// Syncs what a commit has written; false when the disk reports that it failed.
    using Syncer = std::function<bool()>;

    /// `sync` makes the log durable; the default syncs the file at `log`.
    explicit LogSync(std::filesystem::path log, Syncer sync = {});
    /// Lets the sync under way end, and begins no other.
    ~LogSync();
    LogSync(const LogSync&) = delete;
    LogSync& operator=(const LogSync&) = delete;

    /// The commit just made: a sync begins for it as soon as the one under way has ended. Gives its number,
    /// which counts from 1.
    int64_t Committed();
    /// The last commit that is durable: every one up to it is.
    /// In one order with the writes of other atomics of the caller's, so that a thread that has written one
    /// and then reads this, and the thread that learns of the sync and then reads the other, cannot both
    /// miss.
    int64_t Durable() const { return _durable.load(); }
    /// Waits until that commit is durable, or a sync has failed.
    void WaitFor(int64_t commit);
    /// The syncs that have ended, each of which made one or more commits durable.
    int64_t Syncs() const { return _syncs.load(std::memory_order_relaxed); }
    /// How long the longest sync that has ended since the last call took, in s: a reply waits for the
    /// disk's slowest syncs more than for anything else.
    double TakeLongest() { return static_cast<double>(_longestNanoseconds.exchange(0)) * 1e-9; }
    /// Whether a sync has failed: what it was to make durable may be lost, and so is every later commit.
    bool Failed() const { return _failed.load(std::memory_order_acquire); }
    /// Becomes readable each time a sync ends, for a thread that waits for sockets to wait for it too. Its
    /// readiness is an edge: it is never read.
    int Descriptor() const { return _descriptor; }
    /// Makes `Descriptor` readable, for news of the commits that a sync does not bring.
    void Wake();

private:
    void Run();

    std::filesystem::path _log;
    Syncer _sync;
    int _descriptor = -1;
    std::mutex _mutex;
    std::condition_variable _wake;    ///< for the thread: a commit, or the end
    std::condition_variable _synced;  ///< for `WaitFor`
    int64_t _committed = 0;
    bool _stopping = false;
    std::atomic<int64_t> _durable{0};
    std::atomic<int64_t> _syncs{0};
    std::atomic<int64_t> _longestNanoseconds{0};
    std::atomic<bool> _failed{false};
    std::thread _thread;  ///< last, so that it starts once the rest is there
};

}  // namespace velkor
