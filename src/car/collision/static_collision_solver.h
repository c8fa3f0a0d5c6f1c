#pragma once

#include <cstdint>

#include "car/collision/collision_info.h"

namespace velkor {

class CarLogicCache;

/// Collides one car with the track.
class StaticCollisionSolver {
public:
    explicit StaticCollisionSolver(std::uint32_t trackMask) : _trackMask(trackMask) {}

    /// The push out of every collider that the car penetrates, with an impulse from each. Moves nothing.
    CollisionResolution SolveStaticCollision(CarLogicCache& car) const;

private:
    bool IsNearWall(const Vector3& position) const;

    std::uint32_t _trackMask;
};

}  // namespace velkor
