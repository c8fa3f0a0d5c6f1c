#pragma once

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/coroutine.h"

namespace velkor {

template <class T>
struct TaskState : Coroutine {
    std::optional<T> result;
};

template <>
struct TaskState<void> : Coroutine {};

template <class T>
struct TaskPromise : CoroutinePromise<TaskState<T>> {
    void return_value(T value) { this->state->result.emplace(std::move(value)); }
};

template <>
struct TaskPromise<void> : CoroutinePromise<TaskState<void>> {
    void return_void() {}
};

/// Work that spans frames, on the main thread. It starts at once and runs on when dropped, so it takes its
/// arguments by value. Any number of coroutines may await it; a failure that none awaits is logged.
template <class T = void>
class Task {
public:
    struct promise_type : TaskPromise<T> {
        Task get_return_object() {
            this->state->Attach(std::coroutine_handle<promise_type>::from_promise(*this));
            return Task(this->state);
        }
        std::suspend_never initial_suspend() { return {}; }
    };

    /// No work: it counts as done, and has no result.
    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

    bool IsDone() const { return !_state || _state->IsDone(); }
    bool HasFailed() const { return _state && _state->HasFailed(); }

    /// The outcome of a finished task: a copy of its value (the value itself if that cannot be copied), or
    /// its exception.
    T Result() const {
        if (!IsDone()) throw std::logic_error("The task has not finished");
        if (_state) _state->RethrowFailure();
        if constexpr (!std::is_void_v<T>) {
            if (!_state) throw std::logic_error("The task was never started");
            if constexpr (std::is_copy_constructible_v<T>) {
                return *_state->result;
            } else {
                return std::move(*_state->result);
            }
        }
    }

    auto operator co_await() const { return Awaiter(*this); }

private:
    class Awaiter;

    std::shared_ptr<TaskState<T>> _state;
};

template <class T>
class Task<T>::Awaiter : Waiter {
public:
    explicit Awaiter(Task task) : _task(std::move(task)) {}

    bool await_ready() const { return _task.IsDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        Park(handle, _task._state->Waiters());
    }
    T await_resume() const { return _task.Result(); }

private:
    Task _task;
};

/// Turns a callback into a task. The first outcome counts, and resumes the waiters before the call returns.
/// Copies complete the same task.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsDone() const { return _state->IsDone(); }

    void SetResult() const
        requires std::is_void_v<T>
    {
        if (!IsDone()) _state->Finish();
    }

    template <class Value = T>
    void SetResult(Value&& value) const {
        if (IsDone()) return;
        _state->result.emplace(std::forward<Value>(value));
        _state->Finish();
    }

    void SetException(std::exception_ptr exception) const {
        if (IsDone()) return;
        _state->Fail(std::move(exception));
        _state->Finish();
    }

private:
    std::shared_ptr<TaskState<T>> _state = std::make_shared<TaskState<T>>();
};

/// A task that has already finished with `value`.
template <class T>
Task<T> Completed(T value) {
    co_return value;
}

}  // namespace velkor
