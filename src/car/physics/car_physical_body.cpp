/*
 * Keeps a car's pose in world space together with its box, its axes and its four wheels. SetPose
 * updates the pose, the box and the transform in one go, and SyncToRigidBody goes through it after
 * converting the centre of the box, which the rigid body tracks, to the point on the road.
 */
#include "car/physics/car_physical_body.h"

#include <algorithm>

#include "car/physics/rigid_body.h"
#include "engine/scene/transform.h"

namespace velkor {
namespace {

/// The rear wheels alone feel the surface, as the car's grip is theirs (GetSurfaceId).
Suspension MakeWheel(const CarChassis& chassis, float side, float end) {
    // Side and end are 1 or -1 and mirror the front right wheel: (0.8, 0.3, 1.4) becomes (-0.8,
    // 0.3, -1.4) at the rear left.
    return {Scale(chassis.frontRightWheel, {side, 1.0f, end}), chassis.suspension, end < 0.0f};
}

}  // namespace

CarPhysicalBody::CarPhysicalBody(const CarChassis& chassis, BoxCollider& collider, Ground ground)
    : _radius(chassis.boxSize.Length() / 2.0f),
      // No farther than the sum of the chassis's offsets from the centre of the box, which spares a root.
      _reachFromGround(_radius + Abs(chassis.boxCenter).x + Abs(chassis.boxCenter).y +
                       Abs(chassis.boxCenter).z),
      _box({}, chassis.boxSize / 2.0f),
      _chassis(chassis),
      _collider(collider),
      _ground(std::move(ground)),
      _wheels{MakeWheel(chassis, 1, 1), MakeWheel(chassis, -1, 1), MakeWheel(chassis, 1, -1),
              MakeWheel(chassis, -1, -1)},
      _groundMemories{&_wheels[0].GroundMemory(), &_wheels[1].GroundMemory(), &_wheels[2].GroundMemory(),
                      &_wheels[3].GroundMemory()} {
    // ToWorld reads the axes of the box itself, so the centre can only be set once the box exists.
    _box.center = ToWorld(chassis.boxCenter);
}

void CarPhysicalBody::SetPose(const Vector3& groundPosition, const Quaternion& rotation) {
    ++_poses;
    _groundPosition = groundPosition;
    _rotation = rotation;
    _box.axes[0] = rotation * Vector3::Right;
    _box.axes[1] = rotation * Vector3::Up;
    _box.axes[2] = rotation * Vector3::Forward;
    // Must follow the axes and the ground position, as ToWorld uses both.
    _box.center = ToWorld(_chassis.boxCenter);
    GetTransform().SetPose(groundPosition, rotation);
}

void CarPhysicalBody::SyncToRigidBody(const RigidBody& rb) {
    SetPose(rb.position - ToWorldDirection(_chassis.boxCenter), rb.Orientation());
}

const CastMemory& CarPhysicalBody::GroundMemory(const Bounds& around) const {
    for (const Suspension& wheel : _wheels) {
        if (wheel.GroundMemory().clear.Contains(around)) return wheel.GroundMemory();
    }
    // No wheel knows all of the bounds to be clear, so this memory does not cover them either.
    return _wheels.front().GroundMemory();
}

int CarPhysicalBody::GetSurfaceId() const {
    return std::min(_wheels[RearRightSuspension].CurrentSurfaceId(),
                    _wheels[RearLeftSuspension].CurrentSurfaceId());
}

// Not the opposite of IsGrounded: with a single rear wheel down, both are false.
bool CarPhysicalBody::IsJumping() const {
    return std::ranges::none_of(_wheels, &Suspension::IsGrounded);
}

}  // namespace velkor
