#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/event.h"

namespace velkor {

/// Hands work from any thread to a world's main thread, which runs it in order at the start of its next
/// frame.
class MainThreadDispatcher : public std::enable_shared_from_this<MainThreadDispatcher> {
public:
    using Action = std::function<void()>;

    /// The current world's. Take it on the main thread and give it to the worker: it may outlive the world,
    /// and then runs nothing.
    static std::shared_ptr<MainThreadDispatcher> Instance();

    MainThreadDispatcher();

    void Dispatch(Action action);
    /// Waits that much game time first.
    void DispatchAfter(float seconds, Action action);

private:
    void RunBatch();

    std::mutex _lock;
    std::vector<Action> _actions;  ///< guarded by the lock
    std::vector<Action> _actionsCopy;
    Subscription _eachFrame;
};

}  // namespace velkor
