#pragma once

#include "car/state/car_info.h"
#include "engine/math/vector.h"

namespace velkor {

/// The forces that act on a car through its tyres and the air during one step, in world-space newtons.
struct CarEngineDynamics {
    CarEngineDynamics(const CarInfo& info, const Vector3& forward, const Vector3& right,
                      const Vector3& velocity, float deltaTime);

    const CarInfo& info;
    Vector3 forward;
    Vector3 right;
    Vector3 velocity;  ///< m/s
    float deltaTime;   ///< s, above 0

    // What several of the forces read, worked out once.
    float speed;         ///< m/s: the length of the velocity
    Vector3 travel;      ///< the velocity's direction; zero at rest
    float forwardSpeed;  ///< m/s along forward
    float lateralSpeed;  ///< m/s along right

    Vector3 GetResultantThrustForce(float thrust, float brakeIntensity) const;
    Vector3 GetResultantReverseForce() const;

    /// At most what takes the car to its top speed in one step. Factors multiply, and with more than that
    /// each step would overshoot farther than the last.
    float AirDragCoeff() const { return _airDragCoeff; }
    /// Balances the air drag at top speed.
    Vector3 GetMotorForce(float thrust) const;
    Vector3 GetReverseMotorForce(float reverseIntensity) const;
    Vector3 GetAirDragForce(float coefficient) const;
    Vector3 GetGroundTypeDrag() const;
    /// Stops the car but never reverses it.
    Vector3 GetBrakeForce(float intensity) const;
    /// Cancels all sideways speed while the tyres grip, and wears it off at a fixed rate in a slide.
    Vector3 GetSidewaysFriction() const;
    /// m/s² across the car.
    float GenerateFriction(float lateralSpeed) const;
    /// Past this sideways speed the tyres slide instead of gripping.
    bool WillDrift(float lateralSpeed) const;
    /// Gives part of a slide's friction back as drive, which is what carries speed through a drift.
    Vector3 GetDriftForce(const Vector3& direction, const Vector3& lateralForce) const;

private:
    float _airDragCoeff;
};

}  // namespace velkor
