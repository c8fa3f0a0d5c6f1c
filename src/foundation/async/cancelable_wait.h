#pragma once

#include <functional>

#include "engine/core/cancellation.h"
#include "engine/core/task.h"

namespace velkor {

/// Waits until a predicate holds or the source is cancelled, testing both now and then once a frame. It ends
/// normally either way; only a source that was cancelled beforehand makes it throw `TaskCanceledError`.
class CancelableWaitUntilTask {
public:
    CancelableWaitUntilTask(const CancellationSource& source, std::function<bool()> predicate);

    bool Cancelled() const { return _task.IsDone() && !_task.HasFailed() && !_task.Result(); }

    /// Gives true when the predicate came to hold.
    auto operator co_await() const { return _task.operator co_await(); }

private:
    Task<bool> _task;
};

/// The same, for as long as a predicate holds.
class CancelableWaitWhileTask : public CancelableWaitUntilTask {
public:
    CancelableWaitWhileTask(const CancellationSource& source, std::function<bool()> predicate)
        : CancelableWaitUntilTask(source, std::not_fn(std::move(predicate))) {}
};

}  // namespace velkor
