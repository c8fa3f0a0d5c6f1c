#include "backend/storage/log_sync.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "backend/storage/sqlite.h"
#include "engine/core/log.h"

namespace velkor {
namespace {

/// The log as it is now, whatever descriptor wrote it: opened anew for each sync, so that a log that its
/// database has made again is the one synced.
bool SyncFile(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        Log::Error("Cannot open the database's log to sync it: {}", std::strerror(errno));
        return false;
    }
    const bool synced = fdatasync(descriptor) == 0;
    if (!synced) Log::Error("Cannot sync the database's log: {}", std::strerror(errno));
    close(descriptor);
    return synced;
}

}  // namespace

LogSync::LogSync(std::filesystem::path log, Syncer sync)
    : _log(std::move(log)), _sync(std::move(sync)), _descriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (_descriptor < 0) throw StorageError(fmt::format("Cannot make a wake-up: {}", std::strerror(errno)));
    if (!_sync) _sync = [this] { return SyncFile(_log); };
    _thread = std::thread([this] { Run(); });
}

LogSync::~LogSync() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
    close(_descriptor);
}

int64_t LogSync::Committed() {
    int64_t commit = 0;
    {
        const std::lock_guard lock(_mutex);
        commit = ++_committed;
    }
    _wake.notify_one();
    return commit;
}

void LogSync::Wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(_descriptor, &one, sizeof one);
}

void LogSync::WaitFor(int64_t commit) {
    std::unique_lock lock(_mutex);
    _synced.wait(lock, [&] { return Durable() >= commit || Failed(); });
}

void LogSync::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [&] { return _stopping || _committed > Durable(); });
        if (_stopping || Failed()) return;
        // Every commit made so far has written its log before this sync begins.
        const int64_t covered = _committed;
        lock.unlock();
        const auto began = std::chrono::steady_clock::now();
        const bool synced = _sync();
        const int64_t took =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - began)
                .count();
        // Raised only here; `TakeLongest` may take it back to 0 meanwhile.
        for (int64_t longest = _longestNanoseconds.load(); took > longest;) {
            if (_longestNanoseconds.compare_exchange_weak(longest, took)) break;
        }
        lock.lock();
        if (synced) {
            _syncs.fetch_add(1, std::memory_order_relaxed);
            _durable.store(covered);
        } else {
            _failed.store(true, std::memory_order_release);
        }
        _synced.notify_all();
        const uint64_t one = 1;
        // Cannot fail but for a counter at its end, which a wake-up a sync could never reach.
        [[maybe_unused]] const ssize_t written = write(_descriptor, &one, sizeof one);
        if (!synced) return;
    }
}

}  // namespace velkor
