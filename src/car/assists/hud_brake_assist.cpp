/*
 * Compares the car's speed with the curve's target on each Apply and starts or ends the HUD's
 * brake cue. The time of the last frame that was too fast decides whether a new cue may start.
 */
#include "car/assists/hud_brake_assist.h"

#include "car/assists/brake_hint_display.h"
#include "car/assists/curve_speed.h"
#include "car/car.h"
#include "engine/scene/time.h"

namespace velkor {
namespace {

constexpr float AheadOfTimeDistance = 5.0f;  // m
constexpr float CoolDownTime = 1.0f;         // s at a safe speed before the next cue
constexpr float MostUrgentRatio = 1.4f;      // of the ideal speed

}  // namespace

HUDBrakeAssist::HUDBrakeAssist(ICar& car) : _car(car), _hud(std::make_shared<NullBrakeHintDisplay>()) {}

void HUDBrakeAssist::SetIHudInputController(std::shared_ptr<IBrakeHintDisplay> hud) {
    // Null falls back to the silent display, so the calls on _hud need no check.
    _hud = hud ? std::move(hud) : std::make_shared<NullBrakeHintDisplay>();
}

void HUDBrakeAssist::UpdateConfig(const BrakeAssistCalibration& calibration) {
    _data.curvePercentageRan = calibration.curvePercentageRan;
    _data.minCurveDistanceRan = calibration.minCurveDistanceRan;
}

void HUDBrakeAssist::Apply(bool lastLap) {
    if (!IsTooFast(lastLap)) {
        Reset();
        return;
    }
    // Must come before the time is renewed below, or no cue would ever start. As each frame that
    // is too fast renews it, the cue starts once, and again only after more than 1 s at a safe
    // speed.
    if (CanShow()) _hud->CallBrakeAttention(GetAssistIntensity());
    _lastActivationTime = Time::Now();
}

bool HUDBrakeAssist::CanShow() const {
    return Time::Now() - _lastActivationTime > CoolDownTime;
}

void HUDBrakeAssist::Reset() {
    _hud->CallBrakeAttention(IBrakeHintDisplay::NoAttention);
}

bool HUDBrakeAssist::IsTooFast(bool lastLap) const {
    // Compares squares to spare a square root; the extra 5 m make the hint come before the last
    // possible braking point.
    return Square(CurveTargetSpeed(_car, _data, AheadOfTimeDistance, lastLap)) <
           _car.Velocity().LengthSquared();
}

float HUDBrakeAssist::GetAssistIntensity() const {
    const float idealSpeed = IdealSpeedAhead(_car) * _data.idealSpeedMultiplier;
    // At the ideal speed the urgency is 0, at 1.2 times that speed 0.5, and at 1.4 times 1.
    return InverseLerp(1.0f, MostUrgentRatio, _car.Velocity().Length() / idealSpeed);
}

}  // namespace velkor
