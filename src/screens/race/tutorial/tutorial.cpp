/*
 * Runs the intro race: gates along the track call back here, and the callbacks unlock controls,
 * show tips or ask for another game speed. `SetupFirstTutorial` must come before
 * `LocalPlayerSpawned`, which uses `_hudInput`, and both before the car reaches a curve or brake
 * gate, where the stored handler is used. The race coach's gate is switched on only when the
 * control choice is offered.
 */
#include "screens/race/tutorial/tutorial.h"

#include "car/assists/hud_brake_assist.h"
#include "car/input/car_input_handler.h"
#include "car/presentation/controls_display.h"
#include "car/presentation/versus_display.h"
#include "engine/scene/waits.h"
#include "screens/race/tutorial/game_speed.h"
#include "screens/race/tutorial/hud_tutorial_controller.h"
#include "screens/race/tutorial/tutorial_gates.h"

namespace velkor {
namespace {

constexpr float BrakeUnlockSeconds = 1.0f;
constexpr float NewSchemeReadingSeconds = 3.0f;

}  // namespace

void Tutorial::SetupFirstTutorial(std::shared_ptr<IHudInputController> hudInput,
                                  IHudVersusController& hudVersus) {
    _hudInput = std::move(hudInput);
    hudVersus.SetAbilitiesState(false, false);

    const TutorialGates gates = TutorialGates::Load();
    AddGate(gates.speed, [this] { _hudTutorial->ShowSpeedTip(); });
    // The curve gates share one callback, so the tip depends on how many have fired, not on which
    // one.
    for (const float curve : gates.curves) AddGate(curve, [this] { ShowCurveTip(); });
    AddGate(gates.brakeAhead, [this] { _hudTutorial->ShowBrakeGameplayTip(); });
    AddGate(gates.brake, [this] { ShowBrakeTip(); });
    AddGate(gates.controlChoice, [this] { ShowControllerPopUp(); });
    _raceCoachGate = AddGate(gates.raceCoach, [this] { ShowRaceCoach(); });
    _raceCoachGate->SetActive(false);
}

void Tutorial::LocalPlayerSpawned(ACarInputHandler& handler) {
    _localPlayerHandler = handler;
    handler.SetCanSteer(false);
    handler.SetCanBreak(false);
    _hudInput->SetBrakeButtonsState(false);
}

void Tutorial::ShowCurveTip() {
    _localPlayerHandler->SetCanSteer(true);
    // Hands over the count before raising it, so the first curve is 0 and gets the lesson.
    _hudTutorial->ShowCurveTip(_curveCount++);
}

void Tutorial::ShowBrakeTip() {
    // Only a car that the player drives has the assist.
    if (const auto* assist = _localPlayerHandler->Owner().GetComponent<HUDBrakeAssist>())
        _hudTutorial->ShowBrakeTip(*assist, _hudInput->BrakeButtonT());
    // Starts even without the assist, so the buttons unlock though no tip shows.
    StartRoutine(EnableBrakeButton());
}

Routine Tutorial::EnableBrakeButton() {
    co_await Seconds(BrakeUnlockSeconds);
    _hudInput->SetBrakeButtonsState(true);
    _hudInput->ShowBrakeTip();
}

void Tutorial::ShowControllerPopUp() {
    _raceCoachGate->SetActive(true);
    EventSetGameSpeed(GameSpeed::Choosing, GameSpeed::Transition);
    _hudTutorial->ShowControllerPopUp([script = Ref(*this)](ControlType old, ControlType chosen) {
        // The script may be gone by the time the player chooses.
        if (!script) return;
        // Keeping the old scheme asks for normal speed at once; a new one holds the race at 0.01
        // for 3 s more, while its hints show.
        script->StartRoutine(script->OnSetGameSpeedDelay(chosen == old ? 0.0f : NewSchemeReadingSeconds,
                                                         GameSpeed::Normal, GameSpeed::Transition));
    });
}

Routine Tutorial::OnSetGameSpeedDelay(float delay, float speed, float transition) {
    if (delay > 0.0f) co_await Seconds(delay);
    EventSetGameSpeed(speed, transition);
}

void Tutorial::ShowRaceCoach() {
    _hudTutorial->ShowRaceCoach();
    EventSetGameSpeed(GameSpeed::Farewell, GameSpeed::Transition);
}

}  // namespace velkor
