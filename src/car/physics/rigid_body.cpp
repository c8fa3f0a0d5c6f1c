/*
 * Holds a car's pose and motion, and copies, blends or clears them. The inertia is worked out
 * once, in the constructor, and Lerp, Set and Reset leave it alone. Lerp also skips forwardSpeed
 * and lateralSpeed, which Reset sets to 0.
 */
#include "car/physics/rigid_body.h"

namespace velkor {

// The inverse is computed from inertiaMatrix, so that member must stay declared first. A mass of 0
// makes the inverse not finite.
RigidBody::RigidBody(const Vector3& centerOfMass, const Quaternion& rotation, float mass, const Vector3& size)
    : position(centerOfMass),
      eulerAngles(rotation.EulerAngles()),
      inertiaMatrix(CalculateInertiaTensorMatrix(mass, size.x, size.y, size.z)),
      inverseInertiaMatrix(inertiaMatrix.Inverse()) {}

Matrix3x3 RigidBody::CalculateInertiaTensorMatrix(float mass, float width, float height, float depth) {
    // With mass 1200 and a box of 2 x 1 x 4, k is 100 and the diagonal is 1700, 2000, 500.
    const float k = mass * (1.0f / 12.0f);
    return {
        .m11 = k * (Square(height) + Square(depth)),
        .m22 = k * (Square(width) + Square(depth)),
        .m33 = k * (Square(width) + Square(height)),
    };
}

void RigidBody::Lerp(const RigidBody& to, float factor) {
    // The member Lerp hides the free functions, hence the qualified name.
    position = velkor::Lerp(position, to.position, factor);
    velocity = velkor::Lerp(velocity, to.velocity, factor);
    linearAcceleration = velkor::Lerp(linearAcceleration, to.linearAcceleration, factor);
    // Blended as quaternions, because averaging angles of 359 and 1 degrees would give 180. A
    // factor of 0.1 goes in as 0.2.
    eulerAngles = Slerp(Orientation(), to.Orientation(), 2.0f * factor).EulerAngles();
    angularVelocity = velkor::Lerp(angularVelocity, to.angularVelocity, factor);
    angularAcceleration = velkor::Lerp(angularAcceleration, to.angularAcceleration, factor);
}

void RigidBody::Set(const RigidBody& to) {
    position = to.position;
    velocity = to.velocity;
    linearAcceleration = to.linearAcceleration;
    eulerAngles = to.eulerAngles;
    angularVelocity = to.angularVelocity;
    angularAcceleration = to.angularAcceleration;
}

void RigidBody::Reset(const Vector3& centerOfMass, const Quaternion& rotation) {
    position = centerOfMass;
    eulerAngles = rotation.EulerAngles();
    velocity = linearAcceleration = angularVelocity = angularAcceleration = Vector3::Zero;
    forwardSpeed = lateralSpeed = 0.0f;
}

}  // namespace velkor
