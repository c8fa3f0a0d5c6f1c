#pragma once

#include <memory>

#include "engine/core/task.h"

namespace velkor {

/// What a state is entered with. Each state defines its own record.
struct IGameStateParam {
    virtual ~IGameStateParam() = default;
};

using StateParam = std::shared_ptr<IGameStateParam>;

/// One full screen, as the navigator sees it.
class IGameState {
public:
    virtual ~IGameState() = default;

    virtual void Present(StateParam stateParam) = 0;
    /// Makes the screen's controllers now, without showing them.
    virtual void CreateControllers(StateParam stateParam) = 0;
    /// Also drops a presentation that is still pending.
    virtual void Dismiss() = 0;
    /// Comes just before the old state is dismissed and this one presented.
    virtual void SetLastState(IGameState& oldState) = 0;
    virtual bool Active() const = 0;
};

/// Covers the screen while states are swapped.
class IStateTransition {
public:
    virtual ~IStateTransition() = default;

    virtual Task<> StartTransition(float duration) = 0;
    virtual Task<> EndTransition(float duration) = 0;
};

/// Swaps states in plain sight.
class NoTransition final : public IStateTransition {
public:
    Task<> StartTransition(float) override { return {}; }
    Task<> EndTransition(float) override { return {}; }
};

/// Tells the player that something is loading.
class ILoading {
public:
    virtual ~ILoading() = default;

    virtual void Present() = 0;
    virtual void Dismiss() = 0;
};

/// Shows nothing.
class NullLoading final : public ILoading {
public:
    void Present() override {}
    void Dismiss() override {}
};

}  // namespace velkor
