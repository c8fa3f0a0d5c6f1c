/*
 * Drives a bot by running, at each decision, the actions that its state machine returns, in the
 * order it gives them. Setup stores the profile and the random stream before it draws the first
 * emoji wait, because that draw reads both. Decide dereferences the machine that Setup builds, so
 * no decision may come before Setup.
 */
#include "race/bots/state_machine_bot_handler.h"

#include "car/assists/brake_assist.h"
#include "car/race_car_state.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/scene/scene_utils.h"

namespace velkor {
namespace {

constexpr int MaxEmojiCooldowns = 4;
constexpr int MaxAbilityCooldowns = 3;

}  // namespace

void StateMachineBotHandler::Setup(BotProfileConfig botProfile,
                                   std::shared_ptr<const BotBehaviourConfig> behaviourConfig, Random* draws) {
    _botProfile = std::move(botProfile);
    _draws = draws;
    SetBehaviourConfig(std::move(behaviourConfig));

    _brakeAssist = &GetOrAddComponent<BrakeAssist>(Owner());
    _brakeAssist->UpdateConfig({});

    _stateMachine.emplace(*this);
    ResetEmojiCooldown();
}

int StateMachineBotHandler::Rank() const {
    return _raceCarState ? _raceCarState->rank : 0;
}

bool StateMachineBotHandler::LastLap() const {
    // With three laps this holds at lap 2 alone; it is false at lap 3, and without a race state.
    return _raceCarState && _raceCarState->lap + 1 == _numberOfLaps;
}

Random& StateMachineBotHandler::Draws() const {
    return _draws ? *_draws : Service<Random>();
}

void StateMachineBotHandler::ResetEmojiCooldown() {
    emojiCooldownTimer = _botProfile.emojiCooldown * Draws().Range(1, MaxEmojiCooldowns + 1);
}

void StateMachineBotHandler::ResetAbilityCooldown() {
    abilityCooldownTimer = _botProfile.abilityCooldown * Draws().Range(1, MaxAbilityCooldowns + 1);
}

void StateMachineBotHandler::Decide() {
    for (const auto& action : _stateMachine->Update()) action->Run();
}

}  // namespace velkor
