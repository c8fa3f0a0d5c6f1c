/*
 * Turns a car's velocity and stats for one step into world-space forces. The constructor derives
 * the speeds and the capped drag coefficient that the force methods share, and two resultants, one
 * for thrust and one for reverse, sum those methods. Mass over step time recurs as a limit: times
 * a speed, it is the force that removes that speed within the step.
 */
#include "car/physics/car_engine_dynamics.h"

namespace velkor {
namespace {

// Together they make the car back up at 5 m/s.
constexpr float ReverseMotorForce = 25000.0f;  // N
constexpr float ReverseAirDrag = 5000.0f;      // N per m/s

}  // namespace

// Members are initialised in the order of their declaration, so speed must stay declared before
// travel, which divides by it.
CarEngineDynamics::CarEngineDynamics(const CarInfo& info, const Vector3& forward, const Vector3& right,
                                     const Vector3& velocity, float deltaTime)
    : info(info),
      forward(forward),
      right(right),
      velocity(velocity),
      deltaTime(deltaTime),
      speed(velocity.Length()),
      travel(velocity.Normalized(speed)),
      forwardSpeed(Dot(velocity, forward)),
      lateralSpeed(Dot(velocity, right)),
      _airDragCoeff(std::min(info.airDragCoeff, info.mass / deltaTime)) {}

Vector3 CarEngineDynamics::GetResultantThrustForce(float thrust, float brakeIntensity) const {
    const Vector3 motor = GetMotorForce(thrust);
    const Vector3 friction = GetSidewaysFriction();
    return motor + GetBrakeForce(brakeIntensity) + GetAirDragForce(AirDragCoeff()) + GetGroundTypeDrag() +
           friction + GetDriftForce(motor, friction);
}

Vector3 CarEngineDynamics::GetResultantReverseForce() const {
    return GetReverseMotorForce(1.0f) + GetAirDragForce(ReverseAirDrag) + GetGroundTypeDrag() +
           GetSidewaysFriction();
}

// Uses the same capped coefficient as the drag; with the raw one, the balance would lie above top
// speed whenever the cap applies.
Vector3 CarEngineDynamics::GetMotorForce(float thrust) const {
    return forward * (AirDragCoeff() * info.topSpeed * thrust);
}

Vector3 CarEngineDynamics::GetReverseMotorForce(float reverseIntensity) const {
    return forward * (reverseIntensity * -ReverseMotorForce);
}

Vector3 CarEngineDynamics::GetAirDragForce(float coefficient) const {
    return forward * (-forwardSpeed * coefficient);
}

Vector3 CarEngineDynamics::GetGroundTypeDrag() const {
    return velocity * -info.groundRollingDrag;
}

Vector3 CarEngineDynamics::GetBrakeForce(float intensity) const {
    const float force = info.breakConstant * intensity;
    // With 1000 kg, 10000 N and 0.02 s, braking takes off 0.2 m/s: a car at 0.1 m/s gets 5000 N
    // instead, which just stops it.
    const bool stopsWithinStep = speed < force / info.mass * deltaTime;
    return stopsWithinStep ? velocity * (-info.mass / deltaTime) : travel * -force;
}

Vector3 CarEngineDynamics::GetSidewaysFriction() const {
    return right * (GenerateFriction(lateralSpeed) * info.mass);
}

float CarEngineDynamics::GenerateFriction(float lateralSpeed) const {
    // A slide slower than one step of friction would swing the other way: it ends instead.
    const bool keepsSliding =
        WillDrift(lateralSpeed) && std::abs(lateralSpeed) > info.dynamicFriction * deltaTime;
    // At a dynamic friction of 10 and 0.02 s, a slide loses 0.2 m/s per step.
    return keepsSliding ? -info.dynamicFriction * Sign(lateralSpeed) : -lateralSpeed / deltaTime;
}

bool CarEngineDynamics::WillDrift(float lateralSpeed) const {
    return info.staticFrictionThreshold < std::abs(lateralSpeed);
}

Vector3 CarEngineDynamics::GetDriftForce(const Vector3& direction, const Vector3& lateralForce) const {
    // The squared sine of the slide angle on the flat: 0.25 at 30 degrees, and zero at rest.
    const float slip = Square(Dot(travel, right));
    return direction.Normalized() * (lateralForce.Length() * slip * info.driftControl);
}

}  // namespace velkor
