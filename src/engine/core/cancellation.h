#pragma once

#include <memory>
#include <stdexcept>

#include "engine/core/event.h"

namespace velkor {

/// Thrown by work that was cancelled before it could begin.
struct TaskCanceledError : std::runtime_error {
    TaskCanceledError() : std::runtime_error("A task was canceled.") {}
};

/// Tells work on the main thread that it should give up. A default token never does.
class CancellationToken {
public:
    bool IsCancellationRequested() const { return _state && _state->cancelled; }

    /// Calls the handler on cancellation, or at once if that has already come.
    Subscription Register(std::function<void()> handler) const {
        if (IsCancellationRequested()) {
            handler();
            return {};
        }
        return _state ? _state->Cancelled.Subscribe(std::move(handler)) : Subscription();
    }

private:
    friend class CancellationSource;

    struct State {
        bool cancelled = false;
        Event<> Cancelled;
    };

    std::shared_ptr<State> _state;
};

/// Cancels the work that holds its tokens. Copies cancel the same work; dropping one cancels nothing.
class CancellationSource {
public:
    CancellationSource() { _token._state = std::make_shared<CancellationToken::State>(); }

    CancellationToken Token() const { return _token; }
    bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }

    void Cancel() const {
        const auto state = _token._state;  // a handler may replace this source
        if (!state || state->cancelled) return;
        state->cancelled = true;
        state->Cancelled.Raise();
    }

private:
    CancellationToken _token;
};

}  // namespace velkor
