#pragma once

#include "car/physics/matrix3x3.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace velkor {

/// The simulated body of one car: a solid box whose orientation is kept as Euler angles.
struct RigidBody {
    Vector3 position;             ///< m, the centre of mass
    Vector3 velocity;             ///< m/s
    Vector3 linearAcceleration;   ///< m/s², of the last step
    Vector3 eulerAngles;          ///< degrees
    Vector3 angularVelocity;      ///< rad/s: the rates of pitch, yaw and roll, not a world vector
    Vector3 angularAcceleration;  ///< rad/s², of the last step
    float forwardSpeed = 0.0f;    ///< m/s, at the start of the last step
    float lateralSpeed = 0.0f;    ///< m/s to the right, at the start of the last step
    Matrix3x3 inertiaMatrix;      ///< kg m², in the car's own axes
    Matrix3x3 inverseInertiaMatrix;

    RigidBody(const Vector3& centerOfMass, const Quaternion& rotation, float mass, const Vector3& size);

    static Matrix3x3 CalculateInertiaTensorMatrix(float mass, float width, float height, float depth);

    Quaternion Orientation() const { return Quaternion::Euler(eulerAngles); }

    /// Moves the motion towards another body's. The orientation follows twice as fast as the rest.
    void Lerp(const RigidBody& to, float factor);
    /// Takes another body's motion, but neither its two speeds nor its inertia.
    void Set(const RigidBody& to);
    /// Puts the body at rest in a pose.
    void Reset(const Vector3& centerOfMass, const Quaternion& rotation);
};

}  // namespace velkor
