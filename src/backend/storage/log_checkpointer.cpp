#include "backend/storage/log_checkpointer.h"

#include <utility>

#include "engine/core/log.h"

namespace velkor {

LogCheckpointer::LogCheckpointer(const std::filesystem::path& file) : _database(file) {
    // Syncs the log before it copies from it, and the database once it has.
    _database.Execute("PRAGMA synchronous = FULL");
    _thread = std::thread([this] { Run(); });
}

LogCheckpointer::~LogCheckpointer() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void LogCheckpointer::Start(int64_t log) {
    {
        const std::lock_guard lock(_mutex);
        if (_running) return;
        _running = _wanted = true;
        _pass = {log, {}};
        _finished.reset();
    }
    _wake.notify_one();
}

bool LogCheckpointer::Running() const {
    const std::lock_guard lock(_mutex);
    return _running;
}

std::optional<LogCheckpointer::Pass> LogCheckpointer::Finished() const {
    const std::lock_guard lock(_mutex);
    return _finished;
}

void LogCheckpointer::KeepShort(SqliteDatabase& committing, const LogLimits& limits,
                                const std::function<void(bool hold)>& holdReaders) {
    const int pages = committing.LogPages();
    if (pages < limits.checkpoint) return;
    const int64_t log = committing.LogRestarts();
    if (_copied == std::pair(log, pages) || Running()) return;
    // A log begins again only at a commit that finds all of it copied, which never happens while commits
    // keep coming during each pass. So the pages committed during the last pass are copied here, between
    // commits: a few hundred, or all that came since under a load so heavy that no pass leaves so few.
    const auto pass = Finished();
    const bool tail = pass && pass->log == log && pages - pass->result.copied <= limits.tail;
    if (tail || pages >= limits.most) {
        // A read under way keeps the pages of the log it began on, and while one does, no commit can begin
        // the log again.
        if (holdReaders) holdReaders(true);
        try {
            committing.Checkpoint();
        } catch (const StorageError&) {
            if (holdReaders) holdReaders(false);
            throw;
        }
        if (holdReaders) holdReaders(false);
        _copied = {log, pages};
    } else {
        Start(log);
    }
}

void LogCheckpointer::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || _wanted; });
        if (_stopping) return;
        _wanted = false;
        lock.unlock();
        std::optional<SqliteDatabase::CheckpointResult> result;
        try {
            result = _database.Checkpoint();
            _failing = false;
        } catch (const StorageError& error) {
            if (!std::exchange(_failing, true)) Log::Error("{}", error.what());
        }
        lock.lock();
        if (result) {
            _pass.result = *result;
            _finished = _pass;
        }
        _running = false;
    }
}

}  // namespace velkor
