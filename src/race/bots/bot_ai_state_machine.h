#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "race/bots/bot_ai_action.h"

namespace velkor {

class IBotAIState;
class StateMachineBotHandler;

/// Chooses a bot's actions: one set for straights, and one for curves, where it gives other cars less room.
class BotAIStateMachine {
public:
    enum class State { Entry = 1, Overtake, Turning };
    using Actions = std::span<IBotAIAction* const>;

    explicit BotAIStateMachine(StateMachineBotHandler& bot);
    ~BotAIStateMachine();
    BotAIStateMachine(const BotAIStateMachine&) = delete;
    BotAIStateMachine& operator=(const BotAIStateMachine&) = delete;

    State CurrentState() const;
    const std::map<State, std::unique_ptr<IBotAIState>>& States() const { return _states; }
    /// This step's actions, in order. A step that changes the state runs only the actions of the change.
    Actions Update();

private:
    void InitializeStates(StateMachineBotHandler& bot);
    /// Into a buffer that the next change reuses.
    Actions ConcatActions(std::initializer_list<Actions> lists);

    IBotAIState* _currentState = nullptr;  ///< first: a step reads it, and seldom the rest
    std::map<State, std::unique_ptr<IBotAIState>> _states;
    std::vector<IBotAIAction*> _changeActions;
};

/// A way out of a state.
class IBotAITransition {
public:
    virtual ~IBotAITransition() = default;
    virtual bool IsTriggered() const = 0;
    virtual IBotAIState& GetTargetState() const = 0;
    virtual BotAIStateMachine::Actions GetActions() const { return {}; }
};

/// One state of a bot's machine, with what it runs while it holds, as it starts and ends, and how it ends.
class IBotAIState {
public:
    virtual ~IBotAIState() = default;
    virtual BotAIStateMachine::State Name() const = 0;
    /// Once every state of the machine exists, since transitions look their targets up.
    virtual void Initialize(const BotAIStateMachine& machine, StateMachineBotHandler& bot) = 0;
    virtual BotAIStateMachine::Actions GetActions() const { return {}; }
    virtual BotAIStateMachine::Actions GetEntryActions() const { return {}; }
    virtual BotAIStateMachine::Actions GetExitActions() const { return {}; }
    virtual std::span<const std::unique_ptr<IBotAITransition>> GetTransitions() const = 0;
};

}  // namespace velkor
