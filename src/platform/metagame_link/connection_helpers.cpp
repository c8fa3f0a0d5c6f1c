/*
 * Splits a range of items among a fixed set of threads and the caller, who returns when all are
 * done. `Share` publishes the job under the mutex, and the threads then take blocks from the
 * atomic `_next` without it. One job's fields are held at a time, so calls to `Share` must not
 * overlap.
 */
#include "platform/metagame_link/connection_helpers.h"

#include <algorithm>

#include <pthread.h>

namespace velkor::mirabo {

ConnectionHelpers::ConnectionHelpers(size_t helpers, AllocationCounter countAllocations)
    : _countAllocations(countAllocations), _allocations(std::make_unique<std::atomic<uint64_t>[]>(helpers)) {
    _threads.reserve(helpers);
    for (size_t helper = 0; helper < helpers; ++helper)
        _threads.emplace_back([this, helper] { Run(helper); });
}

ConnectionHelpers::~ConnectionHelpers() {
    {
        const std::lock_guard lock(_mutex);
        // Set under the mutex, so that a helper between its check and its sleep cannot miss the
        // wake-up.
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

uint64_t ConnectionHelpers::Allocations() const {
    uint64_t total = 0;
    for (size_t helper = 0; helper < _threads.size(); ++helper)
        total += _allocations[helper].load(std::memory_order_relaxed);
    return total;
}

void ConnectionHelpers::Share(size_t count, void* context, Thunk thunk) {
    {
        const std::lock_guard lock(_mutex);
        _thunk = thunk;
        _context = context;
        _count = count;
        _next.store(0, std::memory_order_relaxed);
        _open = true;
        ++_share;
    }
    // As many as there are blocks beside the caller's first: waking one costs its thread's time too.
    const size_t blocks = (count + BlockItems - 1) / BlockItems;
    // With 4 blocks and 8 helpers, 3 are woken.
    for (size_t helper = 0; helper < std::min(_threads.size(), blocks - 1); ++helper) _wake.notify_one();
    Work();
    std::unique_lock lock(_mutex);
    // Every block is taken: whoever joins from now on would find nothing.
    _open = false;
    // Helpers that joined may still be using `_context`, so the caller must not return before they
    // finish. Those that never woke are not waited for.
    _done.wait(lock, [this] { return _working == 0; });
}

void ConnectionHelpers::Work() {
    for (;;) {
        // Relaxed order is enough: the addition gives a block to one thread alone, and the mutex
        // publishes the job's fields.
        const size_t begin = _next.fetch_add(BlockItems, std::memory_order_relaxed);
        if (begin >= _count) return;
        _thunk(_context, begin, std::min(_count, begin + BlockItems));
    }
}

void ConnectionHelpers::Run(size_t helper) {
    // So that a profile or `top -H` tells them from the link's own thread.
    pthread_setname_np(pthread_self(), "link-helper");
    uint64_t seen = 0;
    std::unique_lock lock(_mutex);
    for (;;) {
        // The number of the share tells a new job from a spurious wake-up, and lets a helper that
        // was busy during the notification still notice it.
        _wake.wait(lock, [&] { return _stopping || _share != seen; });
        if (_stopping) return;
        seen = _share;
        // A helper that wakes late skips the job, whose context may be gone.
        if (!_open) continue;
        ++_working;
        lock.unlock();
        Work();
        // Stored before `_working` drops, so that the total is up to date when `Share` returns.
        if (_countAllocations) _allocations[helper].store(_countAllocations(), std::memory_order_relaxed);
        lock.lock();
        if (--_working == 0) _done.notify_one();
    }
}

}  // namespace velkor::mirabo
