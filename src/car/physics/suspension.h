#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "car/physics/car_chassis.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"

namespace velkor {

struct MatrixInfo;

/// What the wheels of a car roll on.
struct Ground {
    std::uint32_t layerMask = 0;
    std::shared_ptr<const MatrixInfo> surfaceMatrix;  ///< may be null

    /// The id of the surface at a road's texture coordinates; 0 outside the grid.
    int DecodeSurface(const Vector2& uv) const;
    /// For a road without a grid, which carries one bit of the id in each coordinate: 0 to 3.
    static int DecodeSurfaceOld(const Vector2& uv);
};

/// One wheel: a spring and damper along a ray, which also feels the surface under it.
class Suspension {
public:
    /// A wheel that does not `feelSurface` spares the look-up and keeps the surface id 0.
    Suspension(const Vector3& localPosition, const SuspensionTuning& tuning, bool feelSurface = true)
        : _localPosition(localPosition), _tuning(tuning), _feelsSurface(feelSurface) {}

    /// Advances the spring by one step and returns its push on the car, in newtons. The ray is cast in
    /// `physics`, the world's collision queries, which the car looks up once for all its wheels, beside the
    /// memories of the car's `wheels`, whose ground is the same.
    Vector3 GetSuspensionForce(const Physics& physics, const Ground& ground, const Vector3& position,
                               const Vector3& up, std::span<const CastMemory* const> wheels);

    /// Where the spring is attached, in the car's own axes.
    const Vector3& LocalPosition() const { return _localPosition; }
    bool IsGrounded() const { return _compression > 0.0f; }
    /// The surface that the wheel touched last, if it feels it.
    int CurrentSurfaceId() const { return _currentSurfaceId; }
    /// What the wheel's ray learnt of the track round it.
    const CastMemory& GroundMemory() const { return _ground; }

private:
    Vector3 _localPosition;
    SuspensionTuning _tuning;
    bool _feelsSurface;
    float _compression = 0.0f;  ///< m
    int _currentSurfaceId = 0;
    CastMemory _ground;  ///< where the ray met the ground last, which is where it looks first
};

}  // namespace velkor
