#pragma once

#include <cstdint>
#include <optional>

#include "car/collision/static_collision_solver.h"
#include "car/physics/car_dynamics.h"
#include "car/physics/topple_clamp_assist.h"
#include "engine/physics/physics.h"

namespace velkor {

class CarLogicCache;
class ILayerAssigner;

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
    CollisionResolution AggregateStaticCollision();
    void ApplyCollision(const CollisionResolution& resolution);

private:
    /// How far back a car that has moved from `start` to `end` must go to stand just short of whatever its
    /// centre passed through. Nothing when the way was free.
    std::optional<Vector3> GetContinuousCollisionOffset(const Vector3& start, const Vector3& end) const;
    void ApplyToppleAssist();
    /// Whether a move of the centre from `start` to `end` keeps so far inside the box of the car's last step,
    /// which met nothing of the track, that it cannot pass through anything of it either.
    bool KeepsClear(const Vector3& start, const Vector3& end) const;

    /// The box in which the car last met nothing of the track, and how things stood then.
    struct ClearStand {
        OrientedBox box;
        CastMemory track;        ///< a wheel's memory of the track: while it holds, nothing there has changed
        std::uint64_t pose = 0;  ///< the body's count of poses
    };

    const Physics& _physics;
    CarLogicCache& _cache;
    CarDynamics _dynamics;
    ToppleClampAssist _toppleClampAssist;
    StaticCollisionSolver _staticSolver;
    std::uint32_t _groundLayerMask;
    std::optional<ClearStand> _clearStand;
    bool _stepsFromClearStand = false;  ///< the last step started where the car stood clear
};

}  // namespace velkor
