#include "car/assists/steering_assist.h"

#include "car/assists/curve_speed.h"
#include "car/car.h"
#include "engine/scene/time.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float MinSpeed = 0.1f;  // m/s

bool IsOnStraight(const RaceLineTracker& tracker) {
    const TrackPoint* mark = tracker.GetTrackPointAhead();
    return !mark || mark->curvePoint == CurvePoint::Init;
}

bool IsWithinCurve(const TrackPoint* mark) {
    return mark && (mark->curvePoint == CurvePoint::Middle || mark->curvePoint == CurvePoint::Last);
}

float Progress(double since, float duration) {
    return duration > 0.0f ? Clamp01(static_cast<float>(Time::FixedNow() - since) / duration) : 1.0f;
}

/// Radians at the centre of the curve's circle between its ends.
float CosineLaw(float radius, const TrackCurve& curve) {
    const float chord = DistanceSquared(curve.init->point, curve.last->point);
    return std::acos(Clamp(1.0f - chord / (2.0f * Square(radius)), -1.0f, 1.0f));
}

/// m along the arc.
float CircunferenceArcDistance(float centralAngle, float radius) {
    return centralAngle * radius;
}

/// s to drive a distance at a speed.
float AverageTimeOnCurve(float distance, float speed) {
    return distance / speed;
}

/// rad/s at which the heading must turn to take the curve's bend in that time.
float AverageAngularSpeedOnCurve(float time, const TrackCurve& curve) {
    const Vector3 &init = curve.init->point, &mid = curve.mid->point, &last = curve.last->point;
    return SignedAngle(mid - init, last - mid, Vector3::Up) * DegToRad / time;
}

/// Radians of steering that take the car through the curve at its speed, which must be above 0; 0 for a
/// "curve" that is straight.
float GetSteeringAngle(const RaceLineTracker& tracker, const TrackCurve& curve, float speed,
                       float axelDistance) {
    const float radius = tracker.GetCurveRadius(curve);
    const float time = AverageTimeOnCurve(CircunferenceArcDistance(CosineLaw(radius, curve), radius), speed);
    const float angle = std::asin(AverageAngularSpeedOnCurve(time, curve) * axelDistance / speed);
    return IsFinite(angle) ? angle : 0.0f;
}

}  // namespace

SteeringWindow AssistCurveSteering::GetMaxAngle(ICar& car, SteeringWindow window) {
    if (car.Speed() > MinSpeed) window.suggestion = Apply(car, window.suggestion);
    return window;
}

float AssistCurveSteering::Apply(ICar& car, float steeringAngle) {
    const RaceLineTracker& tracker = car.IdealTrack();
    if (!IsWithinCurve(tracker.GetTrackPointAhead())) {
        _lastSuggestion = 0.0f;
        _firstSuggestionTime = Time::FixedNow();
        return steeringAngle;
    }
    if (!IsInsideCurveAssistInfluence(tracker, _data.curvePercentageRan, _data.minCurveDistanceRan)) {
        const float fade = Progress(_lastSuggestionTime, _data.suggestionEndDelayTime);
        return steeringAngle + Lerp(_lastSuggestion, 0.0f, fade);
    }

    const float goal = GetSteeringAngle(tracker, tracker.GetCurrentCurve(), car.Rb().forwardSpeed,
                                        car.CurrentCarInfo().axelDistance) *
                       RadToDeg * _data.strength;
    _lastSuggestion =
        Lerp(_lastSuggestion, goal, Progress(_firstSuggestionTime, _data.suggestionBeginDelayTime));
    _lastSuggestionTime = Time::FixedNow();

    const bool playerSteersHarder =
        _lastSuggestion > 0.0f ? steeringAngle > _lastSuggestion : steeringAngle < _lastSuggestion;
    return playerSteersHarder ? steeringAngle : steeringAngle + _lastSuggestion;
}

SteeringWindow AssistCleanStraight::GetMaxAngle(ICar& car, SteeringWindow window) const {
    if (car.Speed() <= MinSpeed || !car.IsOnTarmac() || !IsOnStraight(car.IdealTrack())) return window;
    return GetNoSkiddingMaxSteeringAngle(car, window);
}

SteeringWindow AssistCleanStraight::GetNoSkiddingMaxSteeringAngle(ICar& car, SteeringWindow window) const {
    const float speed = car.Speed();
    // The most that the heading may turn in one step before the sideways speed passes the tyres' threshold.
    const float grip = _data.frictionPercent * car.CurrentCarInfo().staticFrictionThreshold;
    const float slipAngle = std::asin(grip / (_data.avoidLackOfAccuracy + speed));
    const float limit =
        std::asin(slipAngle * car.BaseCarInfo().axelDistance / (Time::FixedStep * speed)) * RadToDeg;
    // Not a number when the car is so slow that no angle makes it slide.
    if (IsFinite(limit)) {
        window.min = std::max(window.min, -limit);
        window.max = std::min(window.max, limit);
    }
    return window;
}

void SteeringAssist::UpdateConfig(bool enabled, const SteeringAssistCalibration& data) {
    _enabled = enabled;
    _fullDrive = AssistFullDrive(data);
}

AssistFullDrive::AssistFullDrive(const SteeringAssistCalibration& data)
    : _assistCurves(data.curve.value_or(AssistCurveSteeringCalibration{})),
      _assistStraights(data.straight.value_or(AssistCleanStraightCalibration{})) {}

SteeringWindow AssistFullDrive::GetMaxAngle(ICar& car, SteeringWindow window) {
    return _assistStraights.GetMaxAngle(car, _assistCurves.GetMaxAngle(car, window));
}

SteeringWindow SteeringAssist::GetAssistedMaxSteeringAngle(ICar& car, float suggestion) {
    const float maxSteerAngle = car.CurrentCarInfo().maxSteerAngle;
    const SteeringWindow full{-maxSteerAngle, maxSteerAngle, suggestion};
    return _enabled ? _fullDrive.GetMaxAngle(car, full) : full;
}

SteeringWindow SteeringAssist::Limits(ICar& car) const {
    const float maxSteerAngle = car.CurrentCarInfo().maxSteerAngle;
    const SteeringWindow full{-maxSteerAngle, maxSteerAngle, 0.0f};
    // Only the straight narrows the window; the curve moves the suggestion.
    return _enabled ? _fullDrive.Straights().GetMaxAngle(car, full) : full;
}

float SteeringAssist::Apply(ICar& car, float steeringAngle) {
    const SteeringWindow window = GetAssistedMaxSteeringAngle(car, steeringAngle);
    return Clamp(window.suggestion, window.min, window.max);
}

}  // namespace velkor
