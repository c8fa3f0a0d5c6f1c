#pragma once

#include <cstdint>

#include "car/collision/collision_info.h"

namespace velkor {

class CarLogicCache;
class Physics;

/// Collides one car with the track.
class StaticCollisionSolver {
public:
    StaticCollisionSolver(const Physics& physics, std::uint32_t trackMask)
        : _physics(physics), _trackMask(trackMask) {}

    /// The push out of every collider that the car penetrates, with an impulse from each. Moves nothing.
    /// `metNothing`, when given, tells whether the car's box met no collider at all.
    CollisionResolution SolveStaticCollision(CarLogicCache& car, bool* metNothing = nullptr) const;

private:
    bool IsNearWall(const Vector3& position) const;

    const Physics& _physics;
    std::uint32_t _trackMask;
};

}  // namespace velkor
