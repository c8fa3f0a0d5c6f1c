/*
 * Runs the player's input through the chosen assists and hands the result to the car.
 * UpdateAssists caches which assists are on and passes them their calibration. The fixed step then
 * works out pedals and steering from those cached choices, while the frame update only drives the
 * brake arrows and the HUD warning. Both updates depend on the enabled flag.
 */
#include "car/input/arcade_car_input_handler.h"

#include "car/assists/assist_preferences.h"
#include "car/assists/brake_arrows_assist.h"
#include "car/assists/brake_assist.h"
#include "car/assists/hud_brake_assist.h"
#include "car/car.h"
#include "car/race_car_state.h"
#include "data/input/assist_config.h"
#include "engine/scene/scene_object.h"

namespace velkor {

// The base call comes first because it finds the car, which two of the components below take as an
// argument.
void ArcadeCarInputHandler::OnCreate() {
    ACarInputHandler::OnCreate();
    _brakeAssist = &Owner().AddComponent<BrakeAssist>();
    _brakeArrowsAssist = &Owner().AddComponent<BrakeArrowsAssist>(Car());
    _hudBrakeAssist = &Owner().AddComponent<HUDBrakeAssist>(Car());
}

void ArcadeCarInputHandler::SetIHudInputController(std::shared_ptr<IBrakeHintDisplay> hud) {
    _hudBrakeAssist->SetIHudInputController(std::move(hud));
}

void ArcadeCarInputHandler::UpdateAssists(const AssistConfig& config, const IAssistPreferences& preferences) {
    const auto level = [&](Assist assist) { return preferences.GetCachedAssistLevel(config[assist]); };
    const auto on = [&](Assist assist) { return GetAssistEnabled(assist, config, preferences); };
    _trackAssistEnable = on(Assist::Track);
    _autoBrakeEnable = on(Assist::Brake);
    _hudWarnBrakeEnable = on(Assist::HudBrake);
    _brakeArrowsEnable = on(Assist::GuideArrow);

    _trackAssist.UpdateConfig(config.GetTrackAssistCalibration(level(Assist::Track)));
    _steeringAssist.UpdateConfig(on(Assist::Steering),
                                 config.GetSteeringAssistCalibration(level(Assist::Steering)));
    const BrakeAssistCalibration brake = config.GetBrakeAssistCalibration(level(Assist::Brake));
    _brakeAssist->UpdateConfig(brake);
    _hudBrakeAssist->UpdateConfig(brake);

    if (!_brakeArrowsEnable) _brakeArrowsAssist->Hide();
    // OnUpdate merely stops applying this assist once it is off, so a warning still showing has to
    // be cleared here.
    if (!_hudWarnBrakeEnable) _hudBrakeAssist->Reset();
}

bool ArcadeCarInputHandler::GetAssistEnabled(Assist assist, const AssistConfig& config,
                                             const IAssistPreferences& preferences) {
    return preferences.GetCachedAssistLevel(config[assist]) > 0;
}

bool ArcadeCarInputHandler::LastLap() const {
    // Laps count from zero here: in a race of three laps this holds while lap is 2. Without a race
    // state it is false.
    return _raceCarState && _raceCarState->lap + 1 == _numberOfLaps;
}

void ArcadeCarInputHandler::SetCarInput() {
    Car().SetInput(_thrust, _steeringAngle, _breakIntensity);
}

void ArcadeCarInputHandler::OnFixedStep() {
    // While disabled, the handler sends nothing, so it leaves the car's input as it was.
    if (!enabled) return;
    const float pedal =
        _autoBrakeEnable ? _brakeAssist->Apply(CurrentInput().y, LastLap()) : CurrentInput().y;
    const float steeringAngle = AssistedSteeringAngle();
    // One signed pedal value feeds both pedals, so they never act together: -0.4 gives no thrust
    // and a brake of 0.4.
    _thrust = Clamp01(pedal);
    _breakIntensity = CanBreak() ? Clamp01(-pedal) : 0.0f;
    _steeringAngle = CanSteer() ? steeringAngle : 0.0f;
    SetCarInput();
}

float ArcadeCarInputHandler::AssistedSteeringAngle() {
    float angle = CurrentInput().x * Car().CurrentCarInfo().maxSteerAngle;
    // The track assist goes first, so the steering assist has the last word on the angle, and it
    // is called whether or not it is switched on.
    if (_trackAssistEnable) angle = _trackAssist.Apply(Car(), angle);
    return _steeringAssist.Apply(Car(), angle);
}

void ArcadeCarInputHandler::OnUpdate() {
    if (enabled && _brakeArrowsEnable) {
        _brakeArrowsAssist->Apply();
    } else {
        _brakeArrowsAssist->Hide();
    }
    if (enabled && _hudWarnBrakeEnable) _hudBrakeAssist->Apply(LastLap());
}

}  // namespace velkor
