#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace velkor::mirabo {

/// Threads that help one thread through many connections at once. A socket's every call costs microseconds
/// in the system (a send over loopback some five), so that a thousand busy connections keep one thread busy
/// all the time: `Share` hands the connections out in small blocks to the helpers and the caller alike.
///
/// Each item is worked on by one thread alone, and `Share` returns once every block is done, after which the
/// caller sees all that the helpers did. A helper that wakes after every block was taken does nothing and is
/// not waited for, so that a helper that the system has put aside delays nobody.
class ConnectionHelpers {
public:
    /// How a thread has counted its calls of `operator new`.
    using AllocationCounter = uint64_t (*)();

    /// No helpers leaves every item to the caller. The helpers read `countAllocations`, if given, after each
    /// share of work.
    explicit ConnectionHelpers(size_t helpers, AllocationCounter countAllocations = nullptr);
    ConnectionHelpers(const ConnectionHelpers&) = delete;
    ConnectionHelpers& operator=(const ConnectionHelpers&) = delete;
    ~ConnectionHelpers();

    size_t Helpers() const { return _threads.size(); }
    /// How often the helpers' threads have called `operator new`; 0 without a counter.
    uint64_t Allocations() const;

    /// Calls `work(begin, end)` for blocks that together cover the items from 0 to `count`, on any of the
    /// threads at once, and returns when all are done. Few items are left to the caller, whom waking a
    /// helper would cost more than they do.
    template <class Work>
    void Share(size_t count, Work&& work) {
        if (_threads.empty() || count < 2 * BlockItems) {
            work(size_t{0}, count);
            return;
        }
        Share(count, &work, [](void* context, size_t begin, size_t end) {
            (*static_cast<std::remove_reference_t<Work>*>(context))(begin, end);
        });
    }

private:
    /// Connections in a block: a few dozen microseconds of calls.
    static constexpr size_t BlockItems = 8;

    using Thunk = void (*)(void* context, size_t begin, size_t end);
    void Share(size_t count, void* context, Thunk thunk);
    /// Takes blocks until none is left.
    void Work();
    void Run(size_t helper);

    std::mutex _mutex;
    std::condition_variable _wake;  ///< for the helpers: a share, or the end
    std::condition_variable _done;  ///< for the caller: no helper is at work
    uint64_t _share = 0;            ///< counts the shares handed out
    bool _open = false;             ///< whether a helper that wakes now may join the share
    size_t _working = 0;            ///< helpers that joined it and are not done
    bool _stopping = false;
    /// Of the share under way: set before it is opened, read by whoever joins it.
    Thunk _thunk = nullptr;
    void* _context = nullptr;
    size_t _count = 0;
    std::atomic<size_t> _next{0};  ///< the first item not yet taken

    AllocationCounter _countAllocations = nullptr;
    std::unique_ptr<std::atomic<uint64_t>[]> _allocations;  ///< by helper
    std::vector<std::thread> _threads;
};

}  // namespace velkor::mirabo
