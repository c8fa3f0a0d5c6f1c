#pragma once

#include <memory>
#include <span>
#include <vector>

#include "race/bots/bot_ai_action.h"

namespace velkor {

class StateMachineBotHandler;

/// Chooses a bot's actions: one set for straights, and one for curves, where it gives other cars less room.
class BotAIStateMachine {
public:
    enum class State { Entry = 1, Overtake, Turning };
    using Actions = std::vector<std::unique_ptr<IBotAIAction>>;

    explicit BotAIStateMachine(StateMachineBotHandler& bot);

    State CurrentState() const { return _currentState; }
    /// This step's actions, in order; none in a step that changes the state.
    std::span<const std::unique_ptr<IBotAIAction>> Update();

private:
    State NextState() const;

    StateMachineBotHandler& _bot;
    State _currentState = State::Entry;
    Actions _overtakeActions;
    Actions _turningActions;
};

}  // namespace velkor
