/*
 * Blends the player's steering angle towards one that follows the track. The gap to the centre
 * line turns the target from parallel to the track towards the centre, and the gap to the ideal
 * line sets how much of the target replaces the input. Curve state carries over from one call of
 * Apply to the next.
 */
#include "car/assists/track_assist.h"

#include "car/car.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float LookAhead = 2.0f;       // m
constexpr float CurveApproach = 10.0f;  // m before a curve from which it counts

}  // namespace

float TrackAssist::Apply(ICar& car, float steeringAngle) {
    const Vector3& position = car.Body().GroundPosition();
    const Vector3& forward = car.Body().Forward();
    const TrackPoint center = car.CenterTrack().GetPointAhead(LookAhead);
    const TrackPoint ideal = car.IdealTrack().GetPointAhead(LookAhead);
    // Runs before the early return, so the curve state stays current even while the car faces
    // backwards.
    const float curveFactor = CurveFactor(car, center);
    if (Dot(forward, center.direction) <= 0.0f) return steeringAngle;

    const float alongTrack = SignedAngle(center.direction.Xz(), forward.Xz());
    const float towardsCenter = SignedAngle((center.point - position).Xz(), forward.Xz());
    const AssistCurve off = ComputeAssistCurve(position, center.point, ideal.point);
    const float target = Lerp(alongTrack, towardsCenter, std::pow(off.center, _data.assistPow));
    return Lerp(steeringAngle, target,
                curveFactor * ComputeAssistInfluence(off.ideal) * _data.assistStrength);
}

TrackAssist::AssistCurve TrackAssist::ComputeAssistCurve(const Vector3& position, const Vector3& trackCenter,
                                                         const Vector3& idealCenter) const {
    return {.center = Offset(position, trackCenter) * _data.assistDirMax,
            .ideal = Offset(position, idealCenter) * _data.assistInfluenceMax};
}

float TrackAssist::ComputeAssistInfluence(float distanceToIdealFactor) const {
    // The lower bound keeps some pull on a car that is exactly on the ideal line.
    return Clamp(std::pow(distanceToIdealFactor, _data.assistInfluencePow), _data.influenceBase, 1.0f);
}

// The help fades towards the inside of a curve, so that it does not fight a player who cuts to the apex.
float TrackAssist::CurveFactor(ICar& car, const TrackPoint& center) {
    const auto curve = car.CenterTrack().GetCurve();
    const bool wasInCurve = _inCurve;
    _inCurve = curve.distance < CurveApproach;
    if (!_inCurve) return 1.0f;

    // The side is fixed on entry, so a later change of sign cannot swap inside and outside within
    // one curve.
    if (!wasInCurve) _curveDir = Sign(curve.signedAngle);
    const Vector3 inwards = Quaternion::AngleAxis(_curveDir * 90.0f, Vector3::Up) * center.direction;
    // With a length of 4 m, a car 1 m to the inside of center.point is 3 m from this reference
    // point, which gives 0.75.
    return Offset(car.Body().GroundPosition(), center.point + inwards * _data.assistCurveLength);
}

float TrackAssist::Offset(const Vector3& position, const Vector3& point) const {
    return InverseLerp(0.0f, _data.assistCurveLength, Distance(position, point));
}

}  // namespace velkor
