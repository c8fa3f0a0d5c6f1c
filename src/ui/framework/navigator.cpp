/*
 * Keeps the registered states, shows one of them at a time and remembers a stack of entries to go
 * back to. Pushing and going back change the stack first and then navigate, and each navigation
 * ends in `Swap`, unless a newer one overtakes it while the transition covers the screen.
 * `_latestNavigation` numbers the navigations to detect that, and `_coveringNavigation` holds the
 * number of the one that last began to cover.
 */
#include "ui/framework/navigator.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

namespace velkor {

void Navigator::RegisterState(StateId id, std::shared_ptr<IGameState> gameState) {
    if (std::ranges::any_of(_states, [id](const auto& entry) { return entry.first == id; })) {
        throw std::invalid_argument(fmt::format("A state is already registered under {}", id.value));
    }
    _states.emplace_back(id, std::move(gameState));
}

IGameState& Navigator::GetState(StateId id, StateParam stateParam) {
    IGameState& state = PeekState(id);
    state.CreateControllers(std::move(stateParam));
    return state;
}

IGameState& Navigator::PeekState(StateId id) const {
    for (const auto& [registered, state] : _states) {
        if (registered == id) return *state;
    }
    throw std::out_of_range(fmt::format("No state is registered under {}", id.value));
}

// Gives the parameter only for the state on top of the stack; for an id further down the result is
// null.
StateParam Navigator::PeekStateParam(StateId id) const {
    return !_stateStack.empty() && _stateStack.back().id == id ? _stateStack.back().stateParam : nullptr;
}

void Navigator::Swap(StateId id, StateParam stateParam, const std::function<void()>& beforeLoadNewState) {
    IGameState& newState = PeekState(id);
    // One that is not active yet is dismissed too, or it would present over its successor.
    if (IGameState* oldState = std::exchange(_presented, nullptr)) {
        // Only a state that was really showing is handed on as the last one, and that happens
        // before it is dismissed.
        if (oldState->Active()) newState.SetLastState(*oldState);
        oldState->Dismiss();
    }
    if (beforeLoadNewState) beforeLoadNewState();
    _presented = &newState;
    newState.Present(std::move(stateParam));
    OnStateChanged.Raise(id.value);
}

IGameState& Navigator::GotoState(StateId id, StateParam stateParam) {
    IGameState& state = PeekState(id);
    _currentState = id;
    // A navigation still waiting for its transition finds a newer number when it resumes, and
    // leaves out its swap.
    ++_latestNavigation;
    Swap(id, std::move(stateParam), nullptr);
    return state;
}

Task<IGameState*> Navigator::GotoStateWithTransition(StateId id, float transitionDuration,
                                                     StateParam stateParam,
                                                     std::function<void()> beforeLoadNewState) {
    IGameState& state = PeekState(id);
    // Set before the wait, so during the transition this already names the target while the old
    // state is still presented.
    _currentState = id;
    const int navigation = ++_latestNavigation;
    if (transitionDuration != 0.0f) {
        _coveringNavigation = navigation;
        co_await _transition->StartTransition(transitionDuration);
    }
    // If 4 is covering when `GotoState` takes 5, then 4 does not swap but still uncovers the
    // screen. If 5 covers as well, 4 does neither and leaves both to 5.
    if (navigation == _latestNavigation) Swap(id, std::move(stateParam), beforeLoadNewState);
    // Not awaited: the task finishes while the screen may still be uncovering. It returns the
    // state asked for even if the swap was left out.
    if (navigation == _coveringNavigation) _transition->EndTransition(transitionDuration);
    co_return &state;
}

IGameState& Navigator::PushState(StateId id, StateParam stateParam, bool clearStack) {
    return PushStates({{id, std::move(stateParam)}}, clearStack);
}

IGameState& Navigator::PushStates(const std::vector<StackedStateInfo>& stateInfos, bool clearStack) {
    if (clearStack) _stateStack.clear();
    _stateStack.insert(_stateStack.end(), stateInfos.begin(), stateInfos.end());
    if (_stateStack.empty()) throw std::logic_error("The stack of states is empty");
    // Only the last entry is presented. Those below it are not touched until `Back` reaches them.
    return GotoState(_stateStack.back().id, _stateStack.back().stateParam);
}

Task<IGameState*> Navigator::PushStateWithTransition(StateId id, float transitionDuration,
                                                     StateParam stateParam,
                                                     std::function<void()> beforeLoadNewState,
                                                     bool cacheTransition, bool clearStack) {
    if (clearStack) _stateStack.clear();
    // The parameter is copied here and moved only in the call below, so the entry still has it
    // when `Back` returns to it.
    _stateStack.push_back({id, stateParam, cacheTransition ? transitionDuration : 0.0f});
    return GotoStateWithTransition(id, transitionDuration, std::move(stateParam),
                                   std::move(beforeLoadNewState));
}

Task<bool> Navigator::Back() {
    if (!CanBack()) co_return false;
    const float leaving = _stateStack.back().transitionDuration;
    _stateStack.pop_back();
    const StackedStateInfo target = _stateStack.back();
    // The longer of the two stored durations wins: leaving with 0.3 for an entry with 0.5 takes
    // 0.5. An entry pushed without caching its transition counts as 0.
    co_await GotoStateWithTransition(target.id, std::max({0.0f, leaving, target.transitionDuration}),
                                     target.stateParam);
    co_return true;
}

void Navigator::Pop() {
    if (CanBack()) _stateStack.pop_back();
}

Task<> Navigator::DismissAll(float transitionDuration) {
    // Overtakes a navigation that is still waiting, which would otherwise present its state after
    // everything was dismissed.
    ++_latestNavigation;
    if (transitionDuration != 0.0f) {
        _coveringNavigation = _latestNavigation;
        co_await _transition->StartTransition(transitionDuration);
    }
    _presented = nullptr;
    // Goes through all the states, not just the presented one, since `Dismiss` also drops a
    // presentation that is pending.
    for (const auto& [id, state] : _states) state->Dismiss();
    _currentState = 0;
    _stateStack.clear();
}

}  // namespace velkor
