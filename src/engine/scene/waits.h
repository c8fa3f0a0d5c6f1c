#pragma once

#include <exception>
#include <functional>

#include "engine/core/coroutine.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

/// What a task or routine can `co_await` besides other tasks and routines.
namespace velkor {

/// A wait that the world looks at each time its queue comes round.
class Wait : public Waiter {
public:
    explicit Wait(WaitQueue queue) : _queue(queue) {}
    virtual ~Wait() = default;

    virtual bool IsOver() { return true; }

    bool await_ready() const { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        Park(handle, World::Current().Waiting(_queue));
    }
    void await_resume() const {}

private:
    WaitQueue _queue;
};

/// Resumes after the updates of the next frame.
class NextFrame : public Wait {
public:
    NextFrame() : Wait(WaitQueue::Frame) {}
    bool IsOver() override { return Time::FrameCount() > _frame; }

private:
    int64_t _frame = Time::FrameCount();
};

/// Resumes in the first later frame by which that much time has passed on the clock `Now`.
template <double (*Now)()>
class TimeWait : public NextFrame {
public:
    explicit TimeWait(double seconds) : _end(Now() + seconds - Slack) {}
    bool IsOver() override { return NextFrame::IsOver() && Now() >= _end; }

private:
    static constexpr double Slack = 1e-6;  ///< s; keeps a rounded float from costing a whole frame

    double _end;
};

using Seconds = TimeWait<Time::Now>;
using RealSeconds = TimeWait<Time::RealNow>;

/// Resumes at the end of the next fixed step.
struct NextFixedStep : Wait {
    NextFixedStep() : Wait(WaitQueue::FixedStep) {}
};

/// Resumes once this frame has been drawn.
struct EndOfFrame : Wait {
    EndOfFrame() : Wait(WaitQueue::EndOfFrame) {}
};

/// Resumes when the condition holds: at once if it does already, else it is tested once a frame.
class Until : public Wait {
public:
    explicit Until(std::function<bool()> condition)
        : Wait(WaitQueue::Frame), _condition(std::move(condition)) {}

    bool IsOver() override {
        try {
            return _condition();
        } catch (...) {
            _failure = std::current_exception();
            return true;
        }
    }

    bool await_ready() { return IsOver(); }
    void await_resume() const {
        if (_failure) std::rethrow_exception(_failure);
    }

private:
    std::function<bool()> _condition;
    std::exception_ptr _failure;
};

}  // namespace velkor
