#pragma once

#include <utility>

#include "engine/core/coroutine.h"

namespace velkor {

/// Watches a started routine without owning it. Awaiting it waits until the routine ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Coroutine> state) : _state(std::move(state)) {}

    bool IsRunning() const {
        const auto state = _state.lock();
        return state && !state->IsDone();
    }

    void Stop() {
        if (const auto state = std::exchange(_state, {}).lock()) state->Stop();
    }

    class Awaiter : Waiter {
    public:
        explicit Awaiter(std::shared_ptr<Coroutine> state) : _state(std::move(state)) {}

        bool await_ready() const { return !_state || _state->IsDone(); }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) {
            Park(handle, _state->Waiters());
        }
        void await_resume() const {}

    private:
        std::shared_ptr<Coroutine> _state;
    };

    Awaiter operator co_await() const { return Awaiter(_state.lock()); }

private:
    std::weak_ptr<Coroutine> _state;
};

/// Work that spans frames and dies with its owner: a component that started it, or a coroutine that awaits
/// it. It does nothing until then.
class [[nodiscard]] Routine {
public:
    struct promise_type : CoroutinePromise<Coroutine> {
        Routine get_return_object() {
            state->Attach(std::coroutine_handle<promise_type>::from_promise(*this));
            return Routine(state);
        }
        std::suspend_always initial_suspend() { return {}; }
        void return_void() {}
    };

    Routine() = default;
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine other) noexcept {
        _state.swap(other._state);
        return *this;
    }
    ~Routine() {
        if (const auto state = _state.lock()) state->Stop();
    }

    /// Runs up to the first wait. Call it once; the routine may destroy this object meanwhile.
    RoutineHandle Start() {
        RoutineHandle handle(_state);
        if (const auto state = _state.lock()) state->Resume();
        return handle;
    }

    bool IsDone() const { return !RoutineHandle(_state).IsRunning(); }

    class Awaiter : Waiter {
    public:
        explicit Awaiter(std::shared_ptr<Coroutine> state) : _state(std::move(state)) {}

        bool await_ready() const {
            if (_state) _state->Resume();
            return !_state || _state->IsDone();
        }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) {
            Park(handle, _state->Waiters());
        }
        void await_resume() const {
            if (_state) _state->RethrowFailure();
        }

    private:
        std::shared_ptr<Coroutine> _state;
    };

    Awaiter operator co_await() && { return Awaiter(_state.lock()); }

private:
    explicit Routine(std::weak_ptr<Coroutine> state) : _state(std::move(state)) {}

    std::weak_ptr<Coroutine> _state;  ///< the frame keeps it alive
};

}  // namespace velkor
