#include "race/bots/bot_ai_state_machine.h"

#include "car/car.h"
#include "race/bots/decision_actions.h"
#include "race/bots/driving_actions.h"
#include "race/bots/state_machine_bot_handler.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float OvertakeAvoidance = 4.0f;
constexpr float TurningAvoidance = 2.8f;

BotAIStateMachine::Actions MakeActions(StateMachineBotHandler& bot, float avoidance) {
    const BotProfileConfig& profile = bot.BotProfile();
    BotAIStateMachine::Actions actions;
    if (profile.useBrakeAssist) {
        actions.push_back(std::make_unique<BrakeAssistAction>(bot));
    } else {
        actions.push_back(std::make_unique<IdealSpeedAction>(bot));
    }
    actions.push_back(std::make_unique<CalculateCoherenceDirAction>(bot));
    actions.push_back(
        std::make_unique<CalculateCollisionAvoidDirAction>(bot, profile.collisionAvoidStrength * avoidance));
    actions.push_back(std::make_unique<CalculateWallsAvoidDirAction>(bot));
    actions.push_back(std::make_unique<CalculateSteeringAngle>(bot));
    actions.push_back(std::make_unique<DecideReverseAction>(bot));
    actions.push_back(std::make_unique<DecideUseEmojiAction>(bot));
    actions.push_back(std::make_unique<DecideUseAbilityAction>(bot));
    actions.push_back(std::make_unique<FinishAction>(bot));
    return actions;
}

}  // namespace

BotAIStateMachine::BotAIStateMachine(StateMachineBotHandler& bot)
    : _bot(bot),
      _overtakeActions(MakeActions(bot, OvertakeAvoidance)),
      _turningActions(MakeActions(bot, TurningAvoidance)) {}

std::span<const std::unique_ptr<IBotAIAction>> BotAIStateMachine::Update() {
    if (const State next = NextState(); next != _currentState) {
        _currentState = next;
        return {};
    }
    return _currentState == State::Turning ? _turningActions : _overtakeActions;
}

BotAIStateMachine::State BotAIStateMachine::NextState() const {
    if (_currentState == State::Entry) return State::Overtake;
    const CurvePoint mark = _bot.Car().CenterTrack().GetMarkAhead();
    return mark == CurvePoint::Middle || mark == CurvePoint::Last ? State::Turning : State::Overtake;
}

}  // namespace velkor
