/*
 * Tests the cars pairwise, turns each contact into opposite impulses and a shared separation, and
 * sums these in the cars' logic caches. Nothing is moved here: the sums wait there for whoever
 * applies them. Once a car's pairs are done, its summed displacement is checked against the track
 * and shortened if it would pass through.
 */
#include "car/collision/dynamic_collision_solver.h"

#include "car/car.h"
#include "car/collision/collision.h"
#include "car/physics/car_logic_cache.h"
#include "car/physics/layer_assigner.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float Restitution = 0.1f;

bool AreWithinReach(const CarPhysicalBody& a, const CarPhysicalBody& b) {
    // Compares bounding spheres by squared distance, a cheap rejection ahead of the penetration
    // test.
    return DistanceSquared(a.CenterOfMass(), b.CenterOfMass()) <= Square(a.Radius() + b.Radius());
}

std::optional<CollisionInfo> GetCollisionInfo(CarLogicCache& a, CarLogicCache& b) {
    if (!AreWithinReach(a.Body(), b.Body())) return std::nullopt;
    const OrientedBox& box = a.Body().WorldBox();
    const auto penetration = b.Body().GetCollider().ComputePenetration(box);
    if (!penetration) return std::nullopt;

    const Vector3 point = Collision::GetContactPoint(box, b.Body().GetCollider(), penetration->direction);
    const Vector3 armA = point - a.Body().CenterOfMass();
    const Vector3 armB = point - b.Body().CenterOfMass();
    // Velocity of B as seen from A at the contact point, spin included. B's side gets the negated
    // value.
    const Vector3 relative = Collision::PointVelocity(b.Rb(), armB) - Collision::PointVelocity(a.Rb(), armA);
    return CollisionInfo{
        .collisionFlag = a.BitId() | b.BitId(),
        .hitPoint = point,
        .hitNormal = penetration->direction,
        .hitDistance = penetration->distance,
        .entityA = &a,
        .entityB = &b,
        .colA = {a.CurrentCarInfo().mass, armA, relative, a.Rb().inverseInertiaMatrix},
        .colB = {b.CurrentCarInfo().mass, armB, -relative, b.Rb().inverseInertiaMatrix},
    };
}

// Cars push each other only along the ground, so that none climbs another.
void Push(ICollisionEntity& car, const CollisionObject& side, const Vector3& impulse, const Vector3& move) {
    CollisionResolution response = Collision::Respond(side, impulse);
    // Cleared after Respond, so the yaw change still comes from the full impulse.
    response.linearVelocityChange.y = 0.0f;
    response.positionCorrection = move.WithY(0.0f);
    car.AggregateCollisionResponse(response);
}

/// N s that B receives; A receives the opposite.
Vector3 GetCollisionResponse(const CollisionInfo& contact) {
    const Vector3& normal = contact.hitNormal;
    const float inverseMass = Collision::InverseEffectiveMass(contact.colA, normal) +
                              Collision::InverseEffectiveMass(contact.colB, normal);
    const float closingSpeed = -Dot(contact.colA.contactPointRelativeVel, normal);
    // Two 1000 kg cars meeting at 10 m/s through their centres have an inverse mass of 0.002, so
    // the impulse is 1.1 * 10 / 0.002 = 5500 N s. Each changes by 5.5 m/s and they part at 1 m/s.
    return normal * ((1.0f + Restitution) * closingSpeed / inverseMass);
}

void AggregateCollisionResponse(const CollisionInfo& contact) {
    const Vector3 impulse = GetCollisionResponse(contact);
    // Each car gives way by half whatever its mass: an overlap of 0.2 m moves both by 0.1 m.
    const Vector3 halfOverlap = contact.hitNormal * (contact.hitDistance / 2.0f);
    Push(*contact.entityA, contact.colA, -impulse, -halfOverlap);
    Push(*contact.entityB, contact.colB, impulse, halfOverlap);
}

}  // namespace

DynamicCollisionSolver::DynamicCollisionSolver(const ILayerAssigner& layerAssigner)
    : _groundMask(layerAssigner.TrackMask()) {}

void DynamicCollisionSolver::AggregateCollisionsResolution(std::span<CarLogicCache* const> allCars) const {
    for (std::size_t index = 0; index < allCars.size(); ++index) {
        CarLogicCache& car = *allCars[index];
        // Starting after the current car visits each pair once; three cars give 0-1, 0-2 and 1-2.
        for (CarLogicCache* other : allCars.subspan(index + 1)) {
            if (const auto contact = GetCollisionInfo(car, *other)) {
                // Listeners on both cars get the same contact, with A and B in the same roles,
                // before its response is added to the sums.
                car.OnDynamicCollisionEnter.Raise(*contact);
                other->OnDynamicCollisionEnter.Raise(*contact);
                AggregateCollisionResponse(*contact);
            }
        }
        // By now the car's sum is complete: pairs with earlier cars were handled in their turns,
        // those with later cars just above.
        ContinuousCollision(car);
    }
}

// Other cars must not push this one through a wall.
void DynamicCollisionSolver::ContinuousCollision(CarLogicCache& car) const {
    CollisionResolution sum = car.GetCollisionResolution();
    // Most cars touch none in a step.
    if (sum.positionCorrection == Vector3::Zero) return;
    const Vector3& start = car.Body().CenterOfMass();
    const Vector3 end = start + sum.positionCorrection;
    if (const auto move =
            Collision::ShortenMove(Service<Physics>(), start, sum.positionCorrection, _groundMask,
                                   car.Body().GroundMemory({Min(start, end), Max(start, end)}))) {
        // Only the displacement is cut; the velocity changes stay. The result replaces the stored
        // sum, since aggregating it would count the collisions twice.
        sum.positionCorrection = *move;
        car.SetCollisionResolution(sum);
    }
}

void AddToCollidableCars(const ICar& car, std::vector<CarLogicCache*>& collidableCars) {
    // With a follower, the visible car collides in place of the hidden simulation, and the
    // follower's own flag decides whether it takes part.
    const ICar& body = car.HasFollower() ? *car.Follower() : car;
    if (!body.IgnoreCarToCarCollision()) collidableCars.push_back(&body.LogicCache());
}

}  // namespace velkor
