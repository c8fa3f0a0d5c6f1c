/*
 * Contact geometry and impulse arithmetic that work on one body or one move at a time and keep no
 * state. Lever arms run from the centre of mass in all of them.
 */
#include "car/collision/collision.h"

#include "car/physics/rigid_body.h"
#include "engine/physics/physics.h"

namespace velkor::Collision {
namespace {

constexpr float RunUp = 1.0f;         // m that the box is drawn back before it is cast
constexpr float CastDistance = 5.0f;  // m
constexpr float Clearance = 0.25f;    // m

}  // namespace

Vector3 GetContactPoint(const OrientedBox& box, Collider& target, const Vector3& direction) {
    // Drawing the box back lets the cast start outside a target that it penetrates by less than
    // the run-up.
    const auto hit = target.BoxCast(box.Moved(direction * -RunUp), direction, CastDistance);
    return hit && !Approximately(hit->point, Vector3::Zero) ? hit->point : box.center;
}

std::optional<Vector3> ShortenMove(const Physics& physics, const Vector3& start, const Vector3& move,
                                   std::uint32_t trackMask, const CastMemory& memory) {
    const float length = move.Length();
    // Also guards the division below against a move of almost no length.
    if (length <= MinDirectionLength) return std::nullopt;

    const Vector3 direction = move / length;
    const auto hit = physics.RaycastClosest({start, direction}, length, trackMask, memory);
    if (!hit) return std::nullopt;
    // A hit at 1 m leaves a move of 0.75 m; one at 0.1 m gives -0.15 m, a step backwards.
    return direction * (hit->distance - Clearance);
}

Vector3 PointVelocity(const RigidBody& rb, const Vector3& leverArm) {
    return rb.velocity + Cross(rb.angularVelocity, leverArm);
}

float InverseEffectiveMass(const CollisionObject& body, const Vector3& normal) {
    const Vector3 spin = body.inverseInertiaTensor.Mult(Cross(body.collisionPoint, normal));
    // An impulse through the centre of mass leaves only 1 / mass; an off-centre one adds the speed
    // gained through rotation.
    return 1.0f / body.mass + Dot(Cross(spin, body.collisionPoint), normal);
}

CollisionResolution Respond(const CollisionObject& body, const Vector3& impulse) {
    const Vector3 spin = body.inverseInertiaTensor.Mult(Cross(body.collisionPoint, impulse));
    return {.linearVelocityChange = impulse / body.mass, .angularVelocityChange = {0.0f, spin.y, 0.0f}};
}

}  // namespace velkor::Collision
