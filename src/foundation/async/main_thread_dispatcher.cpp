/*
 * Collects actions under a lock and runs them in the world's input phase, one batch a frame.
 */
#include "foundation/async/main_thread_dispatcher.h"

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/scene/waits.h"

namespace velkor {
namespace {

Task<> RunAfter(float seconds, MainThreadDispatcher::Action action) {
    co_await Seconds(seconds);
    action();
}

}  // namespace

std::shared_ptr<MainThreadDispatcher> MainThreadDispatcher::Instance() {
    return Service<MainThreadDispatcher>().shared_from_this();
}

MainThreadDispatcher::MainThreadDispatcher()
    : _eachFrame(World::Current().On(Phase::Input).Subscribe([this] { RunBatch(); })) {}

void MainThreadDispatcher::Dispatch(Action action) {
    if (!action) return;
    const std::scoped_lock lock(_lock);
    _actions.push_back(std::move(action));
}

void MainThreadDispatcher::DispatchAfter(float seconds, Action action) {
    // Going through the queue starts the timer on the main thread, so the wait counts from the
    // next batch.
    if (action) Dispatch([seconds, action = std::move(action)] { RunAfter(seconds, action); });
}

void MainThreadDispatcher::RunBatch() {
    {
        const std::scoped_lock lock(_lock);
        // Swapping frees the lock before any action runs, so an action may itself dispatch; what
        // it adds waits for the next batch.
        _actionsCopy.swap(_actions);
    }
    for (const Action& action : _actionsCopy) Log::Guard("Exception occurred on dispatcher list", action);
    // The next swap hands this list back as the queue, so anything left in it would run twice.
    _actionsCopy.clear();
}

}  // namespace velkor
