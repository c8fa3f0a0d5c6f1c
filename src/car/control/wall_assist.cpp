#include "car/control/wall_assist.h"

#include "car/car.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float LookAhead = 2.0f;     // m
constexpr float MaxAlignment = 0.8f;  // cosine of the angle to the track
constexpr float TurnRate = 3.0f;      // rad/s for each radian off the track's direction

// 6 m/s for a car that faces straight back, falling to about 1 as it comes round.
float NudgeSpeed(float alignment) {
    return ((alignment + 1.0f) / -1.7f + 1.0f) * 5.0f + 1.0f;
}

}  // namespace

CollisionResolution WithWallAssist(ICar& car, CollisionResolution resolution) {
    const Vector3& forward = car.Body().Forward();
    const TrackPoint ahead = car.CenterTrack().GetPointAhead(LookAhead);
    const Vector3 toAhead = (ahead.point - car.Body().GroundPosition()).Normalized();
    const float alignment = Dot(forward, ahead.direction);
    if (alignment >= MaxAlignment || Dot(forward, toAhead) >= 0.0f) return resolution;

    const Vector3 flat = toAhead.WithY(0.0f);
    const Vector3 towardsAhead = Project(car.Velocity() + resolution.linearVelocityChange, flat);
    if (const float speed = NudgeSpeed(alignment); speed > towardsAhead.Length()) {
        resolution.linearVelocityChange += flat * speed - towardsAhead;
    }
    const float yawRate = SignedAngle(forward, ahead.direction, Vector3::Up) * DegToRad * TurnRate;
    resolution.angularVelocityChange.y = yawRate - car.Rb().angularVelocity.y;
    return resolution;
}

}  // namespace velkor
