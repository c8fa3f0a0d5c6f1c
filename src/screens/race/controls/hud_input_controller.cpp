/*
 * Reads the control scheme that the view polls and feeds the car's input handler a steering and a
 * throttle or brake value. Setup prepares the view, camera and sensitivity, and SetCarFields later
 * supplies the car, without which Drive does nothing. Each poll runs Drive, which takes a tilt as
 * it is or lets RampSteering build up a value from the held sides. The arrow on the road and the
 * rear view follow from the same poll, while camera changes arrive through the preferences'
 * events.
 */
#include "screens/race/controls/hud_input_controller.h"

#include "art/kit/mesh_builder.h"
#include "car/assists/steering_assist.h"
#include "car/car.h"
#include "car/input/car_input_handler.h"
#include "data/config_database.h"
#include "engine/input/input.h"
#include "engine/io/preferences.h"
#include "engine/render/assets/material.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "graphics/cameras/game_camera_controller.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/view_controller_factory.h"
#include "services/preferences/velkor_app_preferences.h"
#include "ui/theme/tokens.h"

namespace velkor {

namespace {

constexpr std::string_view IntroStep = "IntroStep";
constexpr std::string_view FirstRaceStep = "FirstRaceStep";

/// An arrowhead on the road ahead of the car, for the view from above.
SceneObject& CreateSteeringArrow(SceneObject& carVisual) {
    constexpr float Height = 0.3f;  // m
    const Vector3 tip{0.0f, Height, 5.2f};
    const Vector3 notch{0.0f, Height, 4.3f};
    MeshBuilder arrow;
    // The halves share the edge from notch to tip and wind the same way, so both face the same
    // side.
    arrow.Triangle(notch, {-0.9f, Height, 3.8f}, tip).Triangle(notch, tip, {0.9f, Height, 3.8f});
    return CreateMeshObject("SteeringArrow", &carVisual, arrow.Build(),
                            materials::Unlit(theme::Colors::Accent))
        .Owner();
}

}  // namespace

auto ViewControllerFactory::CreateHudInputController(GameCameraController* cameraController) const
    -> Made<HudInputController> {
    auto controller = Make<HudInputController>();
    controller->Setup(cameraController);
    return controller;
}

void HudInputController::Setup(GameCameraController* cameraController) {
    _cameraController = cameraController;
    if (_gameContext.inputCalibration) _calibration = _gameContext.inputCalibration->leftRightData;
    // The view has to select its scheme before SetControlSensitivity below asks for that scheme,
    // and the camera change comes after it to settle whether the rear-view button is shown.
    _view->Setup({SelectedControl(), HasFinished(FirstRaceStep), HasFinished(IntroStep)});
    ChangeGameplayCamera(GameplayCameraType::BehindLow);
    SetControlSensitivity();
}

void HudInputController::RegisterViewEvents() {
    const CameraSettings& camera = _gameContext.preferences->camera;
    _subscriptions += camera.OnGameplayCameraChanged.Subscribe(
        [this](GameplayCameraType type) { ChangeGameplayCamera(type); });
    _subscriptions += camera.OnCameraBobChanged.Subscribe([this](bool enable) {
        if (_cameraController) _cameraController->SetBobEnable(enable);
    });
    _subscriptions += _view->OnPolled.Subscribe([this](ITouchInputController& scheme) { Drive(scheme); });
    // Only noted here; the next Drive passes it to the camera, together with the E key.
    _subscriptions += _view->OnRearViewChange.Subscribe([this](bool enable) { _lookBack = enable; });
}

ControlType HudInputController::SelectedControl() const {
    const ControlType stored = _gameContext.preferences->SelectedControl();
    // A stored choice can name a scheme that this view does not have, and then the configured
    // default is used.
    return _view->HasScheme(stored) ? stored : _gameContext.configDatabase->GetInputConfig().DefaultControl();
}

bool HudInputController::HasFinished(std::string_view step) const {
    return _gameContext.privateProfile->ftueProfile.IsStepFinished(step);
}

void HudInputController::ChangeGameplayCamera(GameplayCameraType type) {
    // Kept even while there is no arrow, because SetCarFields gives a new arrow this state.
    _isFromTop = IsFromTop(type);
    if (_steeringArrow) _steeringArrow->SetActive(_isFromTop);
    _view->ShowRearViewButton(type == GameplayCameraType::BehindLow);
    // The arrow and the button are already up to date at this point, so a race without cameras
    // still gets them right.
    if (!_cameraController) return;
    _cameraController->SetActiveCamera(type);
    _cameraController->SetBobEnable(_gameContext.preferences->camera.EnableCameraBobHead());
}

Transform* HudInputController::BrakeButtonT() const {
    const Ref<UIRect>& pivot = _view->Scheme().brakePivot;
    return pivot ? &pivot->GetTransform() : nullptr;
}

void HudInputController::SetCarFields(ICar& vehicle, ACarInputHandler& inputHandler, Transform& visual) {
    _vehicle = vehicle;
    _inputHandler = inputHandler;
    inputHandler.SetCanBreak(HasFinished(IntroStep));
    // The arrow is a child of the car's visual, so a new car gets its own and the old one is
    // removed first.
    if (_steeringArrow) _steeringArrow->Destroy();
    _steeringArrow = CreateSteeringArrow(visual.Owner());
    _steeringArrow->SetActive(_isFromTop);
}

void HudInputController::SetControlSensitivity() {
    // The stored value is looked up by the id of the control in use, and its configured default
    // applies until the player has set one.
    const InputConfigData& family = _gameContext.configDatabase->GetInputConfig()[_view->SelectedControl()];
    _view->Scheme().SetSensitivity(
        Service<Preferences>().GetFloat(family.SensitivityId(), family.sensitivity.defaultValue));
}

void HudInputController::CallBrakeAttention(float intensity) {
    // The car's brake assist goes on calling after the finish, when the HUD has gone.
    if (_view) _view->Scheme().CallBrakeAttention(intensity);
}

void HudInputController::ShowControlTipsConditioned(bool force, float tipDuration, bool curveLeft,
                                                    bool curveRight) {
    Preferences& store = Service<Preferences>();
    const std::string key = "showCounter_" + std::string(EnumName(_view->SelectedControl()));
    const int timesShown = store.GetInt(key);
    // Unforced tips appear once for each control type, and only after the first race step. A
    // forced showing is counted as well, so it also uses up the unforced one.
    if (!force && (timesShown != 0 || !HasFinished(FirstRaceStep))) return;
    store.SetInt(key, timesShown + 1);
    store.Save();
    _view->Scheme().ShowControlTips(tipDuration, curveLeft, curveRight);
}

void HudInputController::SetBrakeButtonsState(bool enable) {
    if (_inputHandler) _inputHandler->SetCanBreak(enable);
    _view->SetBrakeButtonsState(enable);
}

void HudInputController::Drive(ITouchInputController& scheme) {
    if (!_vehicle || !_inputHandler) return;
    const Input& input = Service<Input>();
    const std::optional<Vector2> tilt = scheme.Direction();
    // A scheme with a direction of its own steers directly; the others go through the ramp.
    // Throttle wins over brake when both are held.
    _direction = {tilt ? tilt->x : RampSteering(scheme), scheme.accel ? 1.0f : scheme.brake ? -1.0f : 0.0f};
    // The indicator answers the scheme's own brake, even where the throttle wins, as with W and S together.
    _view->braking->SetActive(scheme.brake && _inputHandler->CanBreak());
    if (input.IsHeld(Key::Space)) _direction.y = -1.0f;
    // This comes last so that it overrides Space and the scheme: while braking is not allowed, the
    // car is driven at full throttle.
    if (!_inputHandler->CanBreak()) _direction.y = 1.0f;
    _inputHandler->SetInputDirection(_direction.x, _direction.y);

    scheme.SetReverseTipState(_inputHandler->CanReverse());
    if (_cameraController) _cameraController->LookBack(_lookBack || input.IsHeld(Key::E));
    if (_steeringArrow && _isFromTop) {
        const float degrees = _direction.x * _vehicle->CurrentCarInfo().maxSteerAngle;
        _steeringArrow->GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, degrees, 0.0f));
    }
}

// Moves _inputTime towards the held side and returns it shaped by the calibration curve. At a
// sensitivity of 1 and a full swing of 0.5 s, a frame of 0.05 s adds 0.1. Drive checks the car and
// the handler first, as both are used here unchecked.
float HudInputController::RampSteering(const ITouchInputController& scheme) {
    const auto step = [&](float fullSwing) { return Time::Delta() / (fullSwing * scheme.Sensitivity()); };
    if (scheme.left != scheme.right) {
        _inputTime += (scheme.left ? -1.0f : 1.0f) * step(_calibration.singleInputMaxTime);
    } else {
        // Both sides or neither let the wheel return to the centre, each at its own rate, and
        // MoveTowards stops at 0 without overshooting.
        const float fullSwing = scheme.left ? _calibration.bothInputMaxTime : _calibration.noInputMaxTime;
        _inputTime = MoveTowards(_inputTime, 0.0f, step(fullSwing));
    }
    const SteeringWindow window = _inputHandler->SteeringLimits();
    const float fullLock = _vehicle->BaseCarInfo().maxSteerAngle;
    // The limits become shares of full lock: 12 of 30 degrees allows 0.4. The limited value is
    // stored, so holding a side longer builds up nothing that must be unwound later. Should the
    // window's ends ever cross, the upper one wins, where std::clamp would be undefined.
    _inputTime = std::min(std::max(_inputTime, window.min / fullLock), window.max / fullLock);
    return _calibration.GetCurve().Evaluate(_inputTime);
}

}  // namespace velkor
