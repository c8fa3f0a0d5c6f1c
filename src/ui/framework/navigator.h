#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "ui/framework/game_state.h"

namespace velkor {

/// The number that a state is registered under, given as an int or as an enumerator.
struct StateId {
    constexpr StateId(int number = 0) : value(number) {}
    template <class Enum>
        requires std::is_enum_v<Enum>
    constexpr StateId(Enum state) : value(static_cast<int>(state)) {}

    bool operator==(const StateId&) const = default;

    int value;
};

/// Knows which screen is current, swaps screens, and remembers the way back.
/// An id that is not registered throws `std::out_of_range`. A navigation that is overtaken by another while
/// it covers the screen presents nothing.
class Navigator {
public:
    struct StackedStateInfo {
        StateId id;
        StateParam stateParam;
        float transitionDuration = 0.0f;  ///< s, for going back to or from this entry
    };

    /// Both must outlive it, or their replacements given to `UseTransition`.
    Navigator(IStateTransition& transition, ILoading& loading)
        : _transition(&transition), _loading(&loading) {}
    virtual ~Navigator() = default;

    /// While no navigation runs.
    void UseTransition(IStateTransition& transition, ILoading& loading) {
        _transition = &transition;
        _loading = &loading;
    }
    IStateTransition& Transition() const { return *_transition; }
    ILoading& GetLoading() const { return *_loading; }
    StateId CurrentState() const { return _currentState; }
    IGameState& State() const { return PeekState(_currentState); }
    bool CanBack() const { return _stateStack.size() > 1; }

    void RegisterState(StateId id, std::shared_ptr<IGameState> gameState);
    /// Has the state make its controllers, without presenting it.
    IGameState& GetState(StateId id, StateParam stateParam = nullptr);
    IGameState& PeekState(StateId id) const;
    /// The top entry's, if that has this id.
    StateParam PeekStateParam(StateId id) const;

    // These two leave the stack alone. A task ends when the state has been told to present.
    IGameState& GotoState(StateId id, StateParam stateParam = nullptr);
    Task<IGameState*> GotoStateWithTransition(StateId id, float transitionDuration,
                                              StateParam stateParam = nullptr,
                                              std::function<void()> beforeLoadNewState = nullptr);

    IGameState& PushState(StateId id, StateParam stateParam = nullptr, bool clearStack = false);
    /// Presents the last; `Back` reaches the others.
    IGameState& PushStates(const std::vector<StackedStateInfo>& stateInfos, bool clearStack = false);
    Task<IGameState*> PushStateWithTransition(StateId id, float transitionDuration,
                                              StateParam stateParam = nullptr,
                                              std::function<void()> beforeLoadNewState = nullptr,
                                              bool cacheTransition = false, bool clearStack = false);
    /// False when there is nothing to go back to.
    Task<bool> Back();
    /// Forgets the top entry, unless it is the only one. The screen stays.
    void Pop();

    /// Every entry whose param is a `T` gets this one instead.
    template <class T>
    void UpdateStateParam(const std::shared_ptr<T>& stateParam) {
        for (StackedStateInfo& entry : _stateStack) {
            if (dynamic_cast<T*>(entry.stateParam.get())) entry.stateParam = stateParam;
        }
    }

    /// After a transition the screen stays covered, until the next one ends.
    Task<> DismissAll(float transitionDuration);

    Event<int> OnStateChanged;

private:
    void Swap(StateId id, StateParam stateParam, const std::function<void()>& beforeLoadNewState);

    IStateTransition* _transition;
    ILoading* _loading;
    std::vector<std::pair<StateId, std::shared_ptr<IGameState>>> _states;
    std::vector<StackedStateInfo> _stateStack;
    StateId _currentState;
    IGameState* _presented = nullptr;  ///< the last one told to present, which may still be loading
    int _latestNavigation = 0;
    int _coveringNavigation = 0;  ///< the one whose task it is to uncover the screen
};

}  // namespace velkor
