/*
 * Turns one ray per wheel into a spring and damper push along the ground's normal. The compression
 * kept from the previous call feeds the damper, so each wheel needs exactly one GetSuspensionForce
 * call per step.
 */
#include "car/physics/suspension.h"

#include "engine/physics/physics.h"
#include "track/track_surface_io.h"

namespace velkor {

int Ground::DecodeSurface(const Vector2& uv) const {
    return surfaceMatrix ? surfaceMatrix->SurfaceAt(uv) : DecodeSurfaceOld(uv);
}

int Ground::DecodeSurfaceOld(const Vector2& uv) {
    // Exactly 0.5 counts as 0, so (0.75, 0.25) gives 1, (0.25, 0.75) gives 2 and (0.75, 0.75)
    // gives 3.
    const auto bit = [](float coordinate) { return coordinate > 0.5f && coordinate <= 1.0f ? 1 : 0; };
    return bit(uv.x) | bit(uv.y) << 1;
}

Vector3 Suspension::GetSuspensionForce(const Physics& physics, const Ground& ground, const Vector3& position,
                                       const Vector3& up, std::span<const CastMemory* const> wheels) {
    const auto hit = physics.RaycastClosest({position, -up}, _tuning.springMaxLength, ground.layerMask,
                                            _ground, wheels, _feelsSurface ? Uv::Wanted : Uv::Unwanted);
    const float previous = _compression;
    // Stored even on a miss, so that IsGrounded turns false and the next landing damps its whole
    // compression.
    _compression = hit ? _tuning.springMaxLength - hit->distance : 0.0f;
    if (!hit) return Vector3::Zero;

    if (_feelsSurface) _currentSurfaceId = ground.DecodeSurface(hit->uv);
    // The change is not divided by the step time, so the damping depends on the step length.
    const float force =
        (_compression - previous) * _tuning.damperStrength + _compression * _tuning.springStrength;
    // The lower bound keeps a fast rebound from pulling the car down.
    return hit->normal * Clamp(force, 0.0f, _tuning.springStrength);
}

}  // namespace velkor
