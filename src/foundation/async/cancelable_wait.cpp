/*
 * Polls a predicate from a coroutine, whose result tells whether it came to hold (true) or the
 * wait was cancelled (false).
 */
#include "foundation/async/cancelable_wait.h"

#include "engine/scene/waits.h"

namespace velkor {
namespace {

Task<bool> Poll(CancellationToken token, std::function<bool()> predicate) {
    if (token.IsCancellationRequested()) throw TaskCanceledError();
    // The predicate goes first, so if it holds in the frame of a cancellation, the result is true.
    while (!predicate()) {
        if (token.IsCancellationRequested()) co_return false;
        co_await NextFrame();
    }
    co_return true;
}

}  // namespace

CancelableWaitUntilTask::CancelableWaitUntilTask(const CancellationSource& source,
                                                 std::function<bool()> predicate)
    : _task(Poll(source.Token(), std::move(predicate))) {}

}  // namespace velkor
