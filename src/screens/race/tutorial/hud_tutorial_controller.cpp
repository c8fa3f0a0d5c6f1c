/*
 * Passes the tutorial's requests on to its overlay view, adding what the view can't know: the
 * scheme in use, the analytics event and the HUD's button. Speed changes and endings travel back
 * from the view's events to this controller's own events and flags. `Setup` has to run before a
 * tip that reads the control scheme, because the scheme comes from `_input`. The scheme pop-up is
 * handled here as well: the choice goes to the preferences, then the HUD, then the caller's
 * callback.
 */
#include "screens/race/tutorial/hud_tutorial_controller.h"

#include "car/presentation/controls_display.h"
#include "data/config_database.h"
#include "data/input/controls_description_data.h"
#include "engine/scene/transform.h"
#include "screens/game/view_controller_factory.h"
#include "screens/race/tutorial/tutorial_controller_pop_up.h"
#include "services/analytics/velkor_analytics.h"
#include "services/preferences/velkor_app_preferences.h"

namespace velkor {
namespace {

constexpr float CurveHintSeconds = 2.0f;
constexpr float UsualHintSeconds = -1.0f;  // the scheme decides

Ref<UIRect> RectOf(Transform* button) {
    // A null button gives an empty rect, which makes the view hide its pointing hand.
    return button ? button->Owner().GetComponent<UIRect>() : nullptr;
}

}  // namespace

auto ViewControllerFactory::CreateHudTutorial(std::shared_ptr<IHudInputController> hudInput,
                                              std::shared_ptr<IHudVersusController> hudVersus) const
    -> Made<HudTutorialController> {
    auto controller = Make<HudTutorialController>();
    controller->Setup({std::move(hudInput), std::move(hudVersus)});
    return controller;
}

void HudTutorialController::Setup(const HudTutorialModel& hud) {
    _input = hud.hudInputController;
    _view->Setup(hud);
}

void HudTutorialController::RegisterViewEvents() {
    _subscriptions += _view->OnSetGameSpeed.Subscribe(
        [this](float speed, float transition) { EventSetGameSpeed(speed, transition); });
    // The view raises this for the welcome tip and also for the coach tip of the first real race,
    // so the flag covers both; nothing here clears it again.
    _subscriptions += _view->OnWelcomeTipEnded.Subscribe([this] { _welcomeTipEnded = true; });
    _subscriptions += _view->OnShowRaceCoachEnded.Subscribe([this] { OnIntroFinished(); });
    _subscriptions +=
        _view->controllerPopUp->OnControlSelected.Subscribe([this](ControlType type) { ApplyControl(type); });
}

void HudTutorialController::ShowSpeedTip() {
    Analytics().TutorialAcceleration();
    _view->ShowSpeedTip();
}

void HudTutorialController::ShowCurveTip(int curveCount) {
    Analytics().TutorialCurve(curveCount);
    if (curveCount == 0) {
        _view->ShowFirstCurveTip(SelectedControl());
        return;
    }
    // The way that each of the tutorial track's later curves turns.
    const bool left = curveCount == 3;
    // Curve 0 has returned above, and a count above 4 sets neither side.
    const bool right = curveCount == 1 || curveCount == 2 || curveCount == 4;
    _input->ShowControlTipsConditioned(true, CurveHintSeconds, left, right);
}

void HudTutorialController::ShowBrakeTip(const HUDBrakeAssist& brakeAssist, Transform* button) {
    Analytics().TutorialBrake();
    _view->ShowBrakeTip(SelectedControl(), brakeAssist, RectOf(button));
}

void HudTutorialController::ShowEnergyTip() {
    Analytics().TutorialEnergy();
    _view->ShowEnergyTip();
}

void HudTutorialController::ShowNitroTip(Transform* button, std::function<void()> onShowAbility) {
    Analytics().TutorialNitro();
    _view->ShowNitroTip(RectOf(button), std::move(onShowAbility));
}

void HudTutorialController::ShowControllerPopUp(ControlChosen onDismiss) {
    _onControlChosen = std::move(onDismiss);
    const auto descriptions = ControlsDescriptionData::Load();
    const ControlType alternative =
        _gameContext.configDatabase->GetInputConfig().AlternativeTutorialControl();
    _view->controllerPopUp->Show(descriptions.Lookup().at(SelectedControl()),
                                 descriptions.Lookup().at(alternative));
}

void HudTutorialController::NoShowControlPopup() {
    Analytics().TutorialControl(SelectedControl(), SelectedControl(), true);
}

void HudTutorialController::ApplyControl(ControlType type) {
    // Read before the HUD is updated: `SelectedControl()` asks the HUD, so after
    // `UpdateSelectedControl()` it could no longer give the old scheme for the comparison, the
    // analytics and the callback.
    const ControlType old = SelectedControl();
    _gameContext.preferences->CacheSelectedControl(type);
    _controlSelected = true;
    _input->UpdateSelectedControl();
    _input->SetControlSensitivity();
    if (type != old) _input->ShowControlTipsConditioned(true, UsualHintSeconds, false, false);

    Analytics().TutorialControl(old, type, false);
    // The member is emptied before the call, so a second choice doesn't run the same callback
    // again, and the callback may itself open the pop-up with a new one.
    if (const auto onDismiss = std::exchange(_onControlChosen, {})) onDismiss(old, type);
}

ControlType HudTutorialController::SelectedControl() const {
    // The HUD may have fallen back on the default, and the tips must describe what the player sees.
    return _input->ActiveControl();
}

IFTUEGameplayAnalytics& HudTutorialController::Analytics() const {
    return *_gameContext.analytics;
}

}  // namespace velkor
