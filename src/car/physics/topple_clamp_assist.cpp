/*
 * Compares cosines to test whether a direction lies in the cone, and works out an angle and axis
 * only when it lies outside.
 */
#include "car/physics/topple_clamp_assist.h"

namespace velkor {

ToppleClampAssist::ToppleClampAssist(float halfOpenAngleDegrees)
    : _halfOpenAngleDegrees(halfOpenAngleDegrees), _referenceCos(std::cos(halfOpenAngleDegrees * DegToRad)) {}

std::optional<Quaternion> ToppleClampAssist::GetClampingRotation(const Vector3& reference,
                                                                 const Vector3& other,
                                                                 const Vector3& axisFallback) const {
    const float cosine = Dot(reference, other);
    if (cosine >= _referenceCos) return std::nullopt;
    // The negated cross product turns other towards reference; for opposite vectors it vanishes
    // and gives no axis.
    const Vector3 axis = Approximately(cosine, -1.0f) ? axisFallback : -Cross(reference, other);
    // Turns only to the cone's edge: 50 degrees off with a half angle of 30 gives 20.
    return Quaternion::AngleAxis(Angle(reference, other) - _halfOpenAngleDegrees, axis);
}

}  // namespace velkor
