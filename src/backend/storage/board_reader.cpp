/*
 * Runs board reads one at a time on a worker thread. Post queues a job and wakes Run, which
 * performs it with the mutex released and keeps the reply until TakeFinished collects it.
 */
#include "backend/storage/board_reader.h"

#include <utility>

#include "engine/core/log.h"

namespace velkor {
namespace {

/// What stays read between reads, in KiB: the boards' narrow indexes, and the rows of their tops.
constexpr int CacheKibibytes = 16 << 10;

}  // namespace

BoardReader::BoardReader(const std::filesystem::path& file) : _database(file), _boards(_database) {
    _database.Execute("PRAGMA query_only = ON");
    // A negative cache_size counts KiB, not pages: 16 << 10 gives 16384 KiB, or 16 MiB.
    _database.Execute("PRAGMA cache_size = -" + std::to_string(CacheKibibytes));
    _thread = std::thread([this] { Run(); });
}

BoardReader::~BoardReader() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void BoardReader::Post(uint64_t ticket, Read read) {
    {
        const std::lock_guard lock(_mutex);
        _jobs.push_back({ticket, std::move(read)});
        ++_unfinished;
    }
    _wake.notify_one();
}

std::vector<BoardReader::Finished> BoardReader::TakeFinished() {
    const std::lock_guard lock(_mutex);
    // With five posted and three finished, two stay counted: those queued or being read.
    _unfinished -= _finished.size();
    return std::exchange(_finished, {});
}

size_t BoardReader::Unfinished() const {
    const std::lock_guard lock(_mutex);
    return _unfinished;
}

void BoardReader::Hold(bool hold) {
    std::unique_lock lock(_mutex);
    _held = hold;
    if (hold) {
        // Never call this from within a Read: it would wait for itself to end.
        _idle.wait(lock, [this] { return !_reading; });
    } else {
        lock.unlock();
        _wake.notify_one();
    }
}

void BoardReader::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || (!_held && !_jobs.empty()); });
        // Checked before the queue, so waiting jobs are dropped, even while held.
        if (_stopping) return;
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        _reading = true;
        lock.unlock();
        std::optional<std::string> reply = Perform(job.read);
        lock.lock();
        // Stored before `_reading` is cleared, so once Hold returns, the last reply can be taken.
        _finished.push_back({job.ticket, std::move(reply)});
        _reading = false;
        _idle.notify_all();
    }
}

std::optional<std::string> BoardReader::Perform(const Read& read) {
    try {
        // One snapshot for the board and the asker's place on it, as one commit left them.
        _database.Execute("BEGIN");
        std::string reply = read(_boards);
        _database.Execute("COMMIT");
        _failing = false;
        return reply;
    } catch (const StorageError& error) {
        if (!std::exchange(_failing, true)) Log::Error("Cannot read a board: {}", error.what());
    } catch (const std::exception&) {
        if (!std::exchange(_failing, true)) Log::Error("A board's read failed");
    }
    Log::Guard("Cannot end a board's read", [this] {
        // An open transaction would make the next BEGIN fail; if BEGIN itself failed, there is
        // none to roll back.
        if (_database.InTransaction()) _database.Execute("ROLLBACK");
    });
    return std::nullopt;
}

}  // namespace velkor
