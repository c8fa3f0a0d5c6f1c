#pragma once

#include <cstdint>
#include <optional>

#include "car/collision/collision_info.h"
#include "engine/physics/physics.h"

namespace velkor {

class Collider;
struct OrientedBox;
struct RigidBody;

/// What the two collision solvers have in common.
namespace Collision {

/// Where a box that penetrates `target` along `direction` touches it; the box's centre when it is in too deep
/// to tell.
Vector3 GetContactPoint(const OrientedBox& box, Collider& target, const Vector3& direction);

/// What is left of a move that would take a point through the track of `physics`: it stops a little short, or
/// even backs off. Nothing when the way is free. A wheel's memory of the track near the move finds the same
/// sooner.
std::optional<Vector3> ShortenMove(const Physics& physics, const Vector3& start, const Vector3& move,
                                   std::uint32_t trackMask, const CastMemory& memory = {});

/// m/s of the point of a body at the end of a lever arm.
Vector3 PointVelocity(const RigidBody& rb, const Vector3& leverArm);

/// 1/kg: how much speed along a unit normal the contact point gains from one unit of impulse.
float InverseEffectiveMass(const CollisionObject& body, const Vector3& normal);

/// The change of motion that an impulse, in N s, gives a body. Collisions change only the yaw of its rates.
CollisionResolution Respond(const CollisionObject& body, const Vector3& impulse);

}  // namespace Collision
}  // namespace velkor
