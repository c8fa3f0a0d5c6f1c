#pragma once

#include <coroutine>
#include <exception>
#include <memory>

#include "engine/core/chain.h"

/// What tasks and routines have in common. Game code needs only `Task`, `Routine` and the waits.
namespace velkor {

class Coroutine;

/// One suspended `co_await`. It lives in the waiting coroutine's frame, so waiting allocates nothing and a
/// stopped coroutine drops out of whatever it waited for.
class Waiter : public Link {
public:
    void Resume();

protected:
    template <class Promise>
    void Park(std::coroutine_handle<Promise> handle, Chain<Waiter>& queue) {
        _coroutine = handle.promise().state.get();
        queue.PushBack(*this);
    }

private:
    Coroutine* _coroutine = nullptr;
};

/// The progress and outcome of one task or routine, shared by its frame and everyone who holds it.
class Coroutine : public Link, public std::enable_shared_from_this<Coroutine> {
public:
    /// Logs a failure that nobody has asked for.
    ~Coroutine();

    void Attach(std::coroutine_handle<> frame);
    void Resume();

    /// Destroys the frame: now, or at its next suspension if it is running. Those who await it go on.
    void Stop();

    /// Destroys the frame and wakes nobody.
    void Discard();

    /// Ends with the stored outcome and resumes those who await it.
    void Finish();

    void Fail(std::exception_ptr exception) { _exception = std::move(exception); }
    void RethrowFailure();

    bool IsDone() const { return _done; }
    bool HasFailed() const { return _exception != nullptr; }
    Chain<Waiter>& Waiters() { return _waiters; }

private:
    std::coroutine_handle<> _frame;
    Chain<Waiter> _waiters;
    std::exception_ptr _exception;
    bool _running = false;
    bool _stopping = false;
    bool _done = false;
    bool _failureSeen = false;
};

/// The unfinished coroutines of one world, which must not outlive it.
class CoroutineGroup {
public:
    /// Coroutines that start on this thread join `group`, which may be null.
    static void SetCurrent(CoroutineGroup* group);

    void DiscardAll();

private:
    friend class Coroutine;

    Chain<Coroutine> _members;
};

/// The part of a promise that does not depend on what the coroutine returns.
template <class State>
struct CoroutinePromise {
    struct Finisher : std::suspend_always {
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            const auto finished = handle.promise().state;  // outlives the frame
            finished->Finish();
        }
    };

    Finisher final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->Fail(std::current_exception()); }

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace velkor
