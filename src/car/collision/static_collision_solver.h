#pragma once

#include <cstdint>
#include <optional>

#include "car/collision/collision_info.h"
#include "engine/physics/physics.h"

namespace velkor {

class CarLogicCache;

/// Collides one car with the track, and keeps what it learns of the track round the car from one step to
/// the next.
class StaticCollisionSolver {
public:
    StaticCollisionSolver(const Physics& physics, std::uint32_t trackMask)
        : _physics(physics), _trackMask(trackMask) {}

    /// The push out of every collider that the car penetrates, with an impulse from each. Moves nothing.
    /// `metNothing`, when given, tells whether the car's box met no collider at all.
    CollisionResolution SolveStaticCollision(CarLogicCache& car, bool* metNothing = nullptr);

private:
    /// A box round the car's that surely met nothing of the track; a box inside it meets nothing either
    /// while its memory holds.
    struct ClearCover {
        OrientedBox box;
        CastMemory track;
    };

    /// Whether the car's box meets nothing of the track, by the cover of an earlier step or by a new one.
    bool IsSurelyClear(const CarLogicCache& car, const OrientedBox& box);
    bool IsNearWall(const Vector3& position) const;

    const Physics& _physics;
    std::uint32_t _trackMask;
    std::optional<ClearCover> _cover;
};

}  // namespace velkor
