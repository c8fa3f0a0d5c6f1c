/*
 * Holds the vector functions that need roots or trigonometry. Two templates serve both the plane
 * and space versions of Angle and MoveTowards, and the signed angles add a sign taken from the
 * cross product.
 */
#include "engine/math/vector.h"

namespace velkor {
namespace {

template <class Vector>
float AngleBetween(Vector from, Vector to) {
    const float lengths = std::sqrt(from.LengthSquared() * to.LengthSquared());
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can carry the quotient just past 1, where acos gives NaN.
    return std::acos(Clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * RadToDeg;
}

template <class Vector>
Vector StepTowards(Vector current, Vector target, float maxDistance) {
    const float distance = Distance(current, target);
    // Returning the target itself lands on it exactly, and the zero test keeps a negative
    // maxDistance from dividing by zero.
    if (distance == 0.0f || distance <= maxDistance) return target;
    return current + (target - current) / distance * maxDistance;
}

}  // namespace

float Angle(Vector2 from, Vector2 to) {
    return AngleBetween(from, to);
}
float Angle(Vector3 from, Vector3 to) {
    return AngleBetween(from, to);
}
float SignedAngle(Vector2 from, Vector2 to) {
    // Opposite vectors have a zero cross product, which Sign counts as positive, so they give 180.
    return Angle(from, to) * Sign(Cross(from, to));
}
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector3 Perpendicular(Vector3 v) {
    const Vector3 direction = v.Normalized();
    // Crossing with a nearly parallel axis would leave almost nothing to normalize, hence the
    // switch to Up near x. A zero v gives zero.
    return Cross(direction, std::abs(direction.x) < 0.9f ? Vector3::Right : Vector3::Up).Normalized();
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    t = Clamp01(t);
    const Vector3 start = from.Normalized();
    const Vector3 end = to.Normalized();
    const float cosine = Clamp(Dot(start, end), -1.0f, 1.0f);
    // Without two distinct directions there is no plane to turn in.
    if (start == Vector3::Zero || end == Vector3::Zero || cosine > 0.99999f) return Lerp(from, to, t);

    // The unit vector at a right angle to start, on the side of end. Opposite directions share no
    // single plane, so one is picked.
    const Vector3 side = cosine < -0.99999f ? Perpendicular(start) : (end - start * cosine).Normalized();
    const float angle = std::acos(cosine) * t;
    return (start * std::cos(angle) + side * std::sin(angle)) * Lerp(from.Length(), to.Length(), t);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    // Each axis is its own spring and may arrive before the others.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

}  // namespace velkor
