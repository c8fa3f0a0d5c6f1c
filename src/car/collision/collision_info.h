#pragma once

#include <cstdint>

#include "car/physics/matrix3x3.h"
#include "car/state/user_input.h"
#include "engine/math/vector.h"

namespace velkor {

/// What a collision does to one car.
struct CollisionResolution {
    Vector3 positionCorrection;     ///< m
    Vector3 linearVelocityChange;   ///< m/s
    Vector3 angularVelocityChange;  ///< rad/s
    bool hitWall = false;           ///< a wall was near; only the track solver sets it

    bool IsEmpty() const {
        return positionCorrection == Vector3::Zero && linearVelocityChange == Vector3::Zero &&
               angularVelocityChange == Vector3::Zero;
    }

    CollisionResolution& operator+=(const CollisionResolution& other) {
        positionCorrection += other.positionCorrection;
        linearVelocityChange += other.linearVelocityChange;
        angularVelocityChange += other.angularVelocityChange;
        hitWall |= other.hitWall;
        return *this;
    }

    /// Makes this the collision that an input repeats.
    void CopyTo(UserInput& input) const {
        input.positionOffset = positionCorrection;
        input.velocityOffset = linearVelocityChange;
        input.angVelOffset = angularVelocityChange;
    }
};

/// Something that sums up the collision responses of one step.
class ICollisionEntity {
public:
    virtual void AggregateCollisionResponse(const CollisionResolution& resolution) = 0;
    virtual const CollisionResolution& GetCollisionResolution() const = 0;
    virtual void ResetCollisionResolution() = 0;

protected:
    ~ICollisionEntity() = default;
};

/// One body's side of a contact.
struct CollisionObject {
    float mass = 0.0f;                ///< kg
    Vector3 collisionPoint;           ///< m from the centre of mass: the lever arm
    Vector3 contactPointRelativeVel;  ///< m/s of the other party, seen from this body
    Matrix3x3 inverseInertiaTensor;
};

/// One contact of a car with another car (A and B) or with the track (A alone).
struct CollisionInfo {
    std::uint32_t collisionFlag = 0;  ///< the two cars' bits together; 0 against the track
    Vector3 hitPoint;
    Vector3 hitNormal;         ///< from A towards B, or from the track towards A
    float hitDistance = 0.0f;  ///< m of penetration between two cars
    ICollisionEntity* entityA = nullptr;
    ICollisionEntity* entityB = nullptr;
    CollisionObject colA;
    CollisionObject colB;
};

}  // namespace velkor
