#include "backend/storage/store_writer.h"

#include <algorithm>
#include <utility>

namespace velkor {

void StoreWriter::Batch::Clear() {
    used = 0;
    texts.clear();
    fields.clear();
    cars.clear();
    inserts.clear();
}

StoreWriter::Batch::Columns& StoreWriter::Batch::NextColumns() {
    if (used == columns.size()) columns.emplace_back();
    return columns[used++];
}

StoreWriter::StoreWriter(Write write, Ended ended)
    : _write(std::move(write)),
      _ended(std::move(ended)),
      _staging(std::make_unique<Batch>()),
      _writing(std::make_unique<Batch>()),
      _thread([this] { Run(); }) {}

StoreWriter::~StoreWriter() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void StoreWriter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || _busy; });
        // A batch handed over is written before the end.
        if (!_busy) return;
        const int64_t commit = _writingCommit;
        lock.unlock();
        const bool written = _write(*_writing);
        lock.lock();
        if (!written) _lostCommit.store(commit, std::memory_order_relaxed);
        _finishedCommit.store(commit);
        _busy = false;
        _idle.notify_all();
        // For a caller whose next commit waits for the writer, and one whose commit has failed, which no sync
        // will tell.
        _ended(written, _commitWaits.load());
    }
}

void StoreWriter::Wait(int64_t commit) {
    _waitingCommit = commit;
    _waiting = true;
    _commitWaits.store(true);
}

bool StoreWriter::HandOver(std::vector<PendingPlayer>& pending) {
    // Lost: nothing is written on top of a commit that could not be made, until `TakeBack`.
    if (!_waiting || !Idle() || Lost()) return false;
    std::swap(_staging, _writing);
    _staging->Clear();
    std::swap(pending, _writing->inserts);
    {
        const std::lock_guard lock(_mutex);
        _writingCommit = _waitingCommit;
        _busy = true;
    }
    _handedCommit = _waitingCommit;
    _waiting = false;
    _commitWaits.store(false);
    _wake.notify_one();
    return true;
}

void StoreWriter::Settle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_busy; });
}

bool StoreWriter::IsLost(int64_t commit) const {
    return commit > 0 && (_lostCommit.load(std::memory_order_relaxed) == commit ||
                          std::ranges::binary_search(_takenBack, commit));
}

bool StoreWriter::Lost() const {
    const int64_t lost = _lostCommit.load(std::memory_order_relaxed);
    return lost > 0 && _finishedCommit.load(std::memory_order_acquire) >= lost &&
           !std::ranges::binary_search(_takenBack, lost);
}

void StoreWriter::TakeBack() {
    Settle();
    if (Lost()) _takenBack.push_back(_lostCommit.load(std::memory_order_relaxed));
    // Made on top of what was lost, or of what this takes back.
    if (std::exchange(_waiting, false)) _takenBack.push_back(_waitingCommit);
    _commitWaits.store(false);
    _staging->Clear();
}

bool StoreWriter::TakenBack(int64_t commit) const {
    return std::ranges::binary_search(_takenBack, commit);
}

int64_t StoreWriter::TakenBackUpTo(int64_t commit) const {
    return std::ranges::upper_bound(_takenBack, commit) - _takenBack.begin();
}

}  // namespace velkor
