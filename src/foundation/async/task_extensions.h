#pragma once

#include "engine/core/cancellation.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/scene/waits.h"

namespace velkor {

/// Awaiting a span waits that much real time.
inline RealSeconds operator co_await(TimeSpan span) {
    return RealSeconds(span.TotalSeconds());
}

/// That wait as a task.
inline Task<> Delay(TimeSpan span) {
    co_await span;
}

namespace detail {

/// Sets the signal once the task has ended. A failure that comes after the signal has nobody else to hear it.
template <class T>
Task<> SignalEnd(Task<T> task, TaskSource<> signal) {
    try {
        co_await task;
    } catch (...) {
        if (std::is_void_v<T> || signal.IsDone())
            Log::Exception("In a cancelable task", std::current_exception());
    }
    signal.SetResult();
}

}  // namespace detail

/// Ends with the task or on cancellation, whichever is first; the task itself runs on. Cancellation gives a
/// default result, so callers test the token. Only a task with a result passes its failure on.
template <class T>
Task<T> AsCancelable(Task<T> task, CancellationToken token) {
    const TaskSource<> either;
    detail::SignalEnd(task, either);
    const Subscription onCancel = token.Register([either] { either.SetResult(); });
    co_await either.GetTask();
    if constexpr (!std::is_void_v<T>) co_return task.IsDone() ? task.Result() : T{};
}

/// A routine that lasts as long as the task, and fails if the task does; a cancelled task ends it quietly.
template <class T>
Routine AsIEnumerator(Task<T> task) {
    try {
        co_await task;
    } catch (const TaskCanceledError&) {
        // Being cancelled is no failure.
    }
}

namespace AsyncUtils {

/// Tests the predicate now, and then once a frame.
inline Task<> WaitUntil(std::function<bool()> predicate) {
    co_await Until(std::move(predicate));
}

}  // namespace AsyncUtils
}  // namespace velkor
