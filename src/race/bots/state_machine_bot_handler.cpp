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
                                   std::shared_ptr<const BotBehaviourConfig> behaviourConfig) {
    _botProfile = std::move(botProfile);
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
    return _raceCarState && _raceCarState->lap + 1 == _numberOfLaps;
}

void StateMachineBotHandler::ResetEmojiCooldown() {
    emojiCooldownTimer = _botProfile.emojiCooldown * Service<Random>().Range(1, MaxEmojiCooldowns + 1);
}

void StateMachineBotHandler::ResetAbilityCooldown() {
    abilityCooldownTimer = _botProfile.abilityCooldown * Service<Random>().Range(1, MaxAbilityCooldowns + 1);
}

void StateMachineBotHandler::Decide() {
    for (const auto& action : _stateMachine->Update()) action->Run();
}

}  // namespace velkor
