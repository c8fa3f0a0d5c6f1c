#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "car/physics/car_chassis.h"
#include "car/physics/suspension.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/shapes.h"
#include "engine/scene/component.h"

namespace velkor {

class BoxCollider;
struct RigidBody;

/// A car's presence in the scene: its pose, its box and its wheels. Move a car through this, never through
/// its transform: the step reads the pose many times, so the body keeps it at hand in world space, worked out
/// once for each pose: its axes, its centre of mass and its box.
class CarPhysicalBody final : public Component {
public:
    enum Wheel {
        FrontRightSuspension,
        FrontLeftSuspension,
        RearRightSuspension,
        RearLeftSuspension,
        WheelCount
    };

    CarPhysicalBody(const CarChassis& chassis, BoxCollider& collider, Ground ground);

    const Vector3& Forward() const { return _box.axes[2]; }
    const Vector3& Up() const { return _box.axes[1]; }
    const Vector3& Right() const { return _box.axes[0]; }
    const Quaternion& Rotation() const { return _rotation; }
    /// The point on the road under the car's middle.
    const Vector3& GroundPosition() const { return _groundPosition; }
    const Vector3& CenterOfMass() const { return _box.center; }
    /// m from the centre of mass to a corner of the box.
    float Radius() const { return _radius; }
    /// m from the ground position to a corner of the box, at most, however the body is turned.
    float ReachFromGround() const { return _reachFromGround; }
    /// The box round the centre of mass, turned with the car.
    const OrientedBox& WorldBox() const { return _box; }
    Vector3 ToWorld(const Vector3& local) const { return _groundPosition + ToWorldDirection(local); }

    void SetPose(const Vector3& groundPosition, const Quaternion& rotation);
    /// How many poses the body has taken: the same count, the same pose.
    std::uint64_t Poses() const { return _poses; }
    /// Places the centre of mass as the body is turned now, then turns the body about its ground position.
    void SyncToRigidBody(const RigidBody& rb);

    const CarChassis& Chassis() const { return _chassis; }
    BoxCollider& GetCollider() const { return _collider; }
    const Ground& GetGround() const { return _ground; }
    std::array<Suspension, WheelCount>& Wheels() { return _wheels; }
    /// What a wheel learnt of the track round these bounds, which a query of them may start from: the
    /// memory of the first wheel that knows all of them to be clear of what it did not hit.
    const CastMemory& GroundMemory(const Bounds& around) const;
    /// What each wheel learnt of the track, in the order of the wheels.
    std::span<const CastMemory* const> GroundMemories() const { return _groundMemories; }

    /// The lower id of the surfaces under the rear wheels: one wheel on the tarmac is enough.
    int GetSurfaceId() const;
    /// Both driven wheels touch the ground.
    bool IsGrounded() const {
        return _wheels[RearRightSuspension].IsGrounded() && _wheels[RearLeftSuspension].IsGrounded();
    }
    /// No wheel touches the ground.
    bool IsJumping() const;

private:
    Vector3 ToWorldDirection(const Vector3& local) const {
        return Right() * local.x + Up() * local.y + Forward() * local.z;
    }

    // What the other cars' bots read of this one in each of their steps, on the cache line that starts here:
    // where it stands and how far it reaches, which settle most of them, then its box.
    alignas(64) Vector3 _groundPosition;
    float _radius;
    float _reachFromGround;
    /// Its axes are the body's right, up and forward.
    OrientedBox _box;
    Quaternion _rotation;
    std::uint64_t _poses = 0;
    CarChassis _chassis;
    BoxCollider& _collider;
    Ground _ground;
    std::array<Suspension, WheelCount> _wheels;
    std::array<const CastMemory*, WheelCount> _groundMemories;
};

}  // namespace velkor
