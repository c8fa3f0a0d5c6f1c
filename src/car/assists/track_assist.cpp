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
    const float curveFactor = CurveFactor(car, center);
    if (Dot(forward, center.direction) <= 0.0f) return steeringAngle;

    const float alongTrack = SignedAngle(center.direction.Xz(), forward.Xz());
    const float towardsCenter = SignedAngle((center.point - position).Xz(), forward.Xz());
    const float offCenter = Offset(position, center.point) * _data.assistDirMax;
    const float target = Lerp(alongTrack, towardsCenter, std::pow(offCenter, _data.assistPow));

    const float offIdeal = Offset(position, ideal.point) * _data.assistInfluenceMax;
    const float influence = Clamp(std::pow(offIdeal, _data.assistInfluencePow), _data.influenceBase, 1.0f);
    return Lerp(steeringAngle, target, curveFactor * influence * _data.assistStrength);
}

// The help fades towards the inside of a curve, so that it does not fight a player who cuts to the apex.
float TrackAssist::CurveFactor(ICar& car, const TrackPoint& center) {
    const auto curve = car.CenterTrack().GetCurve();
    const bool wasInCurve = _inCurve;
    _inCurve = curve.distance < CurveApproach;
    if (!_inCurve) return 1.0f;

    if (!wasInCurve) _curveDir = Sign(curve.signedAngle);
    const Vector3 inwards = Quaternion::AngleAxis(_curveDir * 90.0f, Vector3::Up) * center.direction;
    return Offset(car.Body().GroundPosition(), center.point + inwards * _data.assistCurveLength);
}

float TrackAssist::Offset(const Vector3& position, const Vector3& point) const {
    return InverseLerp(0.0f, _data.assistCurveLength, Distance(position, point));
}

}  // namespace velkor
