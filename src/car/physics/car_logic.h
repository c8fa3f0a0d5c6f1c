#pragma once

#include <cstdint>
#include <optional>

#include "car/collision/static_collision_solver.h"
#include "car/physics/car_dynamics.h"
#include "car/physics/topple_clamp_assist.h"

namespace velkor {

class CarLogicCache;
class ILayerAssigner;
class Physics;

/// The physics of one car against the track, a step at a time.
class CarLogic {
public:
    CarLogic(const Physics& physics, CarLogicCache& cache, CarDynamics dynamics,
             std::uint32_t groundLayerMask);

    /// Moves the car by its own forces, through anything in its way.
    void Step(float deltaTime, const UserInput& input);
    /// Takes the car back to just short of whatever its centre passed through on its way from `start`.
    void ApplyContinuousCollision(const Vector3& start);
    /// What the track does to the car where it is now. Raises the collision events and moves nothing.
    CollisionResolution AggregateStaticCollision() const;
    void ApplyCollision(const CollisionResolution& resolution);

private:
    /// How far back a car that has moved from `start` to `end` must go to stand just short of whatever its
    /// centre passed through. Nothing when the way was free.
    std::optional<Vector3> GetContinuousCollisionOffset(const Vector3& start, const Vector3& end) const;
    void ApplyToppleAssist();

    const Physics& _physics;
    CarLogicCache& _cache;
    CarDynamics _dynamics;
    ToppleClampAssist _toppleClampAssist;
    StaticCollisionSolver _staticSolver;
    std::uint32_t _groundLayerMask;
};

}  // namespace velkor
