/*
 * Runs a bot's driving as a small state machine: an entry state that is left at the first update,
 * then one state for curves and one for the rest of the track, which hand over to each other by
 * the mark ahead on the centre line. The machine creates its states, and each state builds its own
 * transitions and, when it drives, its own actions. An update returns a list of actions and runs
 * none itself: the current state's list or, on a step that changes state, the list for that
 * change.
 */
#include "race/bots/bot_ai_state_machine.h"

#include <array>
#include <variant>

#include "car/car.h"
#include "race/bots/decision_actions.h"
#include "race/bots/driving_actions.h"
#include "race/bots/state_machine_bot_handler.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

using State = BotAIStateMachine::State;
using Transitions = std::vector<std::unique_ptr<IBotAITransition>>;

// Multiplied by the profile's collision avoidance strength: a strength of 0.5 gives 2.0 when
// overtaking and 1.4 when turning.
constexpr float OvertakeAvoidance = 4.0f;
constexpr float TurningAvoidance = 2.8f;

/// Leaves the first state at once.
class BotAIEntryTransition final : public IBotAITransition {
public:
    // Looks its target up at once, so the Overtake state must already be in the machine's map. The
    // same holds for the targets of the other transitions.
    explicit BotAIEntryTransition(const BotAIStateMachine& machine)
        : _targetState(*machine.States().at(State::Overtake)) {}

    bool IsTriggered() const override { return true; }
    IBotAIState& GetTargetState() const override { return _targetState; }

private:
    IBotAIState& _targetState;
};

/// Into a curve, or out of one.
class ACurveTransition : public IBotAITransition {
public:
    ACurveTransition(const BotAIStateMachine& machine, State target, StateMachineBotHandler& bot)
        : _targetState(*machine.States().at(target)), _bot(bot) {}

    IBotAIState& GetTargetState() const override { return _targetState; }

protected:
    // Any mark other than these two counts as outside. Both driving transitions ask this one
    // question and answer it in opposite ways, so a single mark can never trigger both and bounce
    // the bot between states.
    bool IsInsideCurve() const {
        const CurvePoint mark = _bot.Car().CenterTrack().GetMarkAhead();
        return mark == CurvePoint::Middle || mark == CurvePoint::Last;
    }

private:
    IBotAIState& _targetState;
    StateMachineBotHandler& _bot;
};

class BotAIStopOvertakeTransition final : public ACurveTransition {
public:
    BotAIStopOvertakeTransition(const BotAIStateMachine& machine, StateMachineBotHandler& bot)
        : ACurveTransition(machine, State::Turning, bot) {}

    bool IsTriggered() const override { return IsInsideCurve(); }
};

class BotAITryOvertakeTransition final : public ACurveTransition {
public:
    BotAITryOvertakeTransition(const BotAIStateMachine& machine, StateMachineBotHandler& bot)
        : ACurveTransition(machine, State::Overtake, bot) {}

    bool IsTriggered() const override { return !IsInsideCurve(); }
};

class BotAIEntryState final : public IBotAIState {
public:
    State Name() const override { return State::Entry; }
    void Initialize(const BotAIStateMachine& machine, StateMachineBotHandler&) override {
        _transitions.push_back(std::make_unique<BotAIEntryTransition>(machine));
    }
    std::span<const std::unique_ptr<IBotAITransition>> GetTransitions() const override {
        return _transitions;
    }

private:
    Transitions _transitions;
};

/// A state in which the bot drives: its nine actions, which keep so much room from other cars.
template <State Own, typename Transition, float Avoidance>
class BotAIDrivingState final : public IBotAIState {
public:
    State Name() const override { return Own; }
    void Initialize(const BotAIStateMachine& machine, StateMachineBotHandler& bot) override;
    BotAIStateMachine::Actions GetActions() const override { return _actions; }
    std::span<const std::unique_ptr<IBotAITransition>> GetTransitions() const override {
        return _transitions;
    }

private:
    /// The nine in one block, which a step reads from end to end: made one by one, they lay apart, among the
    /// other blocks of the bot and its car, and each took a cache line or two of its own. The one with the
    /// large buffer of sensed cars comes last.
    struct Owned {
        // The profile's choice of pedals is made here, once; a later change to the profile doesn't
        // swap the action.
        Owned(StateMachineBotHandler& bot, bool brakeAssist, float avoidance)
            : pedals(brakeAssist ? Pedals(std::in_place_type<BrakeAssistAction>, bot)
                                 : Pedals(std::in_place_type<IdealSpeedAction>, bot)),
              coherence(bot),
              walls(bot),
              steering(bot),
              reverse(bot),
              emoji(bot),
              ability(bot),
              finish(bot),
              collisions(bot, avoidance) {}

        using Pedals = std::variant<BrakeAssistAction, IdealSpeedAction>;
        Pedals pedals;
        CalculateCoherenceDirAction coherence;
        CalculateWallsAvoidDirAction walls;
        CalculateSteeringAngle steering;
        DecideReverseAction reverse;
        DecideUseEmojiAction emoji;
        DecideUseAbilityAction ability;
        FinishAction finish;
        CalculateCollisionAvoidDirAction collisions;
    };

    // _actions points into this block, so it must live as long as the state and not be replaced
    // alone.
    std::unique_ptr<Owned> _owned;
    std::array<IBotAIAction*, 9> _actions{};
    Transitions _transitions;
};

template <State Own, typename Transition, float Avoidance>
void BotAIDrivingState<Own, Transition, Avoidance>::Initialize(const BotAIStateMachine& machine,
                                                               StateMachineBotHandler& bot) {
    const BotProfileConfig& profile = bot.BotProfile();
    // The strength is read only here, so the product stays fixed for the life of the state.
    _owned = std::make_unique<Owned>(bot, profile.useBrakeAssist, profile.collisionAvoidStrength * Avoidance);
    Owned& owned = *_owned;
    // Both alternatives bind to the base reference, which gives the visitor a single return type
    // and a plain pointer to whichever one is held.
    IBotAIAction* pedals = std::visit([](IBotAIAction& action) { return &action; }, owned.pedals);
    // The order handed out differs from the order in memory: collisions comes third, ahead of
    // steering, though it is stored last.
    _actions = {pedals,         &owned.coherence, &owned.collisions, &owned.walls, &owned.steering,
                &owned.reverse, &owned.emoji,     &owned.ability,    &owned.finish};
    // Adds to the list without clearing it, so a second call would leave a duplicate transition.
    _transitions.push_back(std::make_unique<Transition>(machine, bot));
}

/// Straights and the way into curves.
using BotAIOvertakeState = BotAIDrivingState<State::Overtake, BotAIStopOvertakeTransition, OvertakeAvoidance>;
/// Inside curves.
using BotAITurningState = BotAIDrivingState<State::Turning, BotAITryOvertakeTransition, TurningAvoidance>;

}  // namespace

// The bot must already be able to give its profile, since setting up the driving states reads it.
BotAIStateMachine::BotAIStateMachine(StateMachineBotHandler& bot) {
    InitializeStates(bot);
    _currentState = _states.at(State::Entry).get();
}

BotAIStateMachine::~BotAIStateMachine() = default;

BotAIStateMachine::State BotAIStateMachine::CurrentState() const {
    return _currentState->Name();
}

// Every state goes into the map before the first is initialized, because Overtake and Turning each
// look the other up. With that done, the order of the second loop doesn't matter.
void BotAIStateMachine::InitializeStates(StateMachineBotHandler& bot) {
    _states.emplace(State::Entry, std::make_unique<BotAIEntryState>());
    _states.emplace(State::Overtake, std::make_unique<BotAIOvertakeState>());
    _states.emplace(State::Turning, std::make_unique<BotAITurningState>());
    for (const auto& [name, state] : _states) state->Initialize(*this, bot);
}

// The first triggered transition wins. The step that changes state returns only the exit,
// transition and entry actions; the target's regular actions come with the next call, unless that
// one changes state again.
BotAIStateMachine::Actions BotAIStateMachine::Update() {
    for (const auto& transition : _currentState->GetTransitions()) {
        if (!transition->IsTriggered()) continue;
        IBotAIState& target = transition->GetTargetState();
        const Actions change = ConcatActions(
            {_currentState->GetExitActions(), transition->GetActions(), target.GetEntryActions()});
        _currentState = &target;
        return change;
    }
    return _currentState->GetActions();
}

// The result is a view of a buffer that the next change overwrites, so it has to be used before
// then.
BotAIStateMachine::Actions BotAIStateMachine::ConcatActions(std::initializer_list<Actions> lists) {
    _changeActions.clear();
    for (const Actions list : lists) _changeActions.insert(_changeActions.end(), list.begin(), list.end());
    return _changeActions;
}

}  // namespace velkor
