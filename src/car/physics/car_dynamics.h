#pragma once

#include <cstdint>

#include "car/physics/car_physics_modifiers.h"
#include "car/physics/car_reverse_tracker.h"
#include "engine/math/vector.h"

namespace velkor {

class CarPhysicalBody;
class Physics;
struct RigidBody;
struct UserInput;

/// Sums the forces on a car and integrates its rigid body. It reads the body's pose but does not move it.
class CarDynamics {
public:
    /// The wheels' rays are cast in `physics`, the queries of the car's world.
    CarDynamics(const Physics& physics, CarInfo& currentCarInfo, const CarInfo& baseCarInfo, RigidBody& rb,
                CarPhysicalBody& body, CarPhysicsModifiers modifiers, std::uint32_t obstacleMask);

    void Step(float deltaTime, const UserInput& input);

private:
    struct Load {
        Vector3 force;   ///< N
        Vector3 torque;  ///< N m about the centre of mass
    };

    /// rad/s for a car at `carSpeed` m/s whose front wheels point `wheelAng` degrees off its heading.
    static float CalcAngSpeed(float axelDistance, float wheelAng, float carSpeed);

    Vector3 DriveForce(float deltaTime, const UserInput& input);
    /// Full thrust while a modifier holds it, whatever the driver does.
    float GetThrust(const UserInput& input) const;
    Load StepWheels();
    float NextYawRate(float steeringAngle) const;
    Vector3 ComputeStabilizationTorque() const;
    void ApplyToRbLinear(const Vector3& force, float deltaTime);
    /// N m about the body's right axis: pitch.
    void ApplyToRbAngularX(float torqueX, float deltaTime);
    /// rad/s of yaw.
    void ApplyToRbAngularY(float angSpeedY, float deltaTime);
    /// N m about the body's forward axis: roll.
    void ApplyToRbAngularZ(float torqueZ, float deltaTime);
    void Integrate(const Load& load, float yawRate, float deltaTime);

    const Physics& _physics;
    CarInfo& _currentCarInfo;
    const CarInfo& _baseCarInfo;
    RigidBody& _rb;
    CarPhysicalBody& _body;
    CarPhysicsModifiers _physicsModifiers;
    CarReverseTracker _reverse;
};

}  // namespace velkor
