#include "car/collision/static_collision_solver.h"

#include <algorithm>
#include <array>

#include "car/collision/collision.h"
#include "car/physics/car_logic_cache.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "track/track_controller.h"

namespace velkor {
namespace {

constexpr float Restitution = 0.15f;
constexpr float WallReach = 5.0f;  // m from the car's centre

using ColliderBuffer = std::array<Collider*, 32>;

/// How far a cover reaches beyond the car's box: as far as the car goes in a few steps at its speed, and a
/// little all round, as it turns and rides its springs.
constexpr float CoverTime = 4 * Time::FixedStep;     // s
constexpr Vector3 CoverAround{0.15f, 0.03f, 0.15f};  // m
/// Far more than rounding can move a box by.
constexpr float CoverMargin = 0.01f;  // m

/// The change of motion of a body that strikes the fixed track along `inwards`.
CollisionResolution GetCollisionResponse(const CollisionObject& side, const Vector3& inwards) {
    const float impulse = (1.0f + Restitution) * Dot(side.contactPointRelativeVel, inwards) /
                          Collision::InverseEffectiveMass(side, inwards);
    return Collision::Respond(side, inwards * impulse);
}

CollisionResolution Collide(CarLogicCache& car, const OrientedBox& box, Collider& obstacle,
                            const Penetration& penetration) {
    const Vector3& inwards = penetration.direction;
    const Vector3 point = Collision::GetContactPoint(box, obstacle, inwards);
    const Vector3 leverArm = point - box.center;
    const CollisionObject side{car.BaseCarInfo().mass, leverArm,
                               -Collision::PointVelocity(car.Rb(), leverArm), car.Rb().inverseInertiaMatrix};
    car.OnStaticCollisionEnter.Raise(
        {.hitPoint = point, .hitNormal = -inwards, .entityA = &car, .colA = side});

    CollisionResolution response = GetCollisionResponse(side, inwards);
    response.positionCorrection = inwards * -penetration.distance;
    return response;
}

}  // namespace

bool StaticCollisionSolver::IsSurelyClear(const CarLogicCache& car, const OrientedBox& box) {
    if (_cover && _cover->box.Contains(box, CoverMargin) && _physics.Holds(_cover->track)) return true;
    _cover.reset();
    // The box swept along the way it is going, and grown.
    const Vector3 halfWay = car.Rb().velocity * (CoverTime / 2.0f);
    OrientedBox cover = box;
    cover.center += halfWay;
    cover.halfExtents += Abs(box.ToLocalDirection(halfWay)) + CoverAround;
    const CastMemory& track = car.Body().GroundMemory(cover.GetBounds());
    if (!_physics.IsSurelyClear(cover, _trackMask, track)) return false;
    _cover = {cover, track};
    return true;
}

CollisionResolution StaticCollisionSolver::SolveStaticCollision(CarLogicCache& car, bool* metNothing) {
    const OrientedBox& box = car.Body().WorldBox();
    CollisionResolution sum;
    if (IsSurelyClear(car, box)) {
        if (metNothing) *metNothing = true;
        return sum;
    }
    ColliderBuffer buffer;
    const CastMemory& memory = car.Body().GroundMemory(box.GetBounds());
    const std::span<Collider*> obstacles = _physics.Overlap(box, _trackMask, buffer, memory);
    if (metNothing) *metNothing = obstacles.empty();
    for (Collider* obstacle : obstacles) {
        if (const auto penetration = obstacle->ComputePenetration(box)) {
            sum += Collide(car, box, *obstacle, *penetration);
        }
    }
    sum.hitWall = !sum.IsEmpty() && IsNearWall(box.center);
    return sum;
}

bool StaticCollisionSolver::IsNearWall(const Vector3& position) const {
    ColliderBuffer buffer;
    const auto near = _physics.Overlap(Sphere{position, WallReach}, _trackMask, buffer);
    return std::ranges::any_of(
        near, [](const Collider* collider) { return collider->Owner().Tag() == TrackController::WallTag; });
}

}  // namespace velkor
