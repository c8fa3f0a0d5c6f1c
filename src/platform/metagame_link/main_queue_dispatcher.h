#pragma once

#include <deque>
#include <functional>
#include <string_view>

namespace velkor::mirabo {

/// Holds what the link has heard until the main loop can take it: there a callback may do anything to the
/// link, even drop it. Main thread only.
class MainQueueDispatcher {
public:
    /// The context of the line that logs an action that threw.
    static constexpr std::string_view ActionFailure = "Exception ocurred on dispatcher list";

    void Dispatch(std::function<void()> action) { _pending.push_back(std::move(action)); }

    /// Runs, in order, the actions handed in before the call; those that they hand in wait for the next call.
    /// An action that throws is logged, and the rest still run, unless one of them clears the queue.
    void RunPending();
    void Clear() { _pending.clear(); }

private:
    std::deque<std::function<void()>> _pending;
};

}  // namespace velkor::mirabo
