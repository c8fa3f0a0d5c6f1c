/*
 * Advances a car's rigid body by one step. The modifiers first produce the car values for this
 * step, from which the engine force and the steering follow. The wheels add suspension force and
 * torque, gravity acts on top, and the sum is integrated into velocity, position and angles. Pitch
 * and roll come from torque, whereas yaw is set directly from steering.
 */
#include "car/physics/car_dynamics.h"

#include "car/physics/car_engine_dynamics.h"
#include "car/physics/car_physical_body.h"
#include "car/physics/rigid_body.h"
#include "car/state/user_input.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace velkor {
namespace {

constexpr Vector3 Gravity{0.0f, -9.81f, 0.0f};  // m/s²
constexpr float MaxYawRateChange = 0.3f;        // rad/s in one step
constexpr float FlightStabilization = 10.0f;    // N m per kg at a right angle of pitch

}  // namespace

CarDynamics::CarDynamics(const Physics& physics, CarInfo& currentCarInfo, const CarInfo& baseCarInfo,
                         RigidBody& rb, CarPhysicalBody& body, CarPhysicsModifiers modifiers,
                         std::uint32_t obstacleMask)
    : _physics(physics),
      _currentCarInfo(currentCarInfo),
      _baseCarInfo(baseCarInfo),
      _rb(rb),
      _body(body),
      _physicsModifiers(std::move(modifiers)),
      _reverse(body, rb, obstacleMask) {}

void CarDynamics::Step(float deltaTime, const UserInput& input) {
    // Must precede DriveForce and NextYawRate, which read the result. It also runs before
    // forwardSpeed is refreshed below, so the modifiers see the speed stored earlier.
    _currentCarInfo = _physicsModifiers.ComputeModifiers(_baseCarInfo, input, _rb.forwardSpeed,
                                                         _body.IsGrounded(), _body.GetSurfaceId());
    _rb.forwardSpeed = Dot(_rb.velocity, _body.Forward());
    _rb.lateralSpeed = Dot(_rb.velocity, _body.Right());

    const Vector3 drive = DriveForce(deltaTime, input);
    Load load = StepWheels();
    // Front wheels alone tip the car but do not carry it.
    load.force = _body.IsGrounded() ? drive + load.force : Vector3::Zero;
    // Added after the grounded check, so that a car in the air still falls. The wheels' torque
    // also survives that check.
    load.force += Gravity * _baseCarInfo.mass;
    if (_body.IsJumping()) load.torque += ComputeStabilizationTorque();

    Integrate(load, NextYawRate(input.steeringAngle), deltaTime);
}

Vector3 CarDynamics::DriveForce(float deltaTime, const UserInput& input) {
    const double now = Time::FixedNow();
    // The brake is noted before Reversing is asked, with the same time for both. While the car
    // reverses, neither thrust nor brake intensity enters the force.
    _reverse.Track(now, input.brakeIntensity);

    const CarEngineDynamics engine{_currentCarInfo, _body.Forward(), _body.Right(), _rb.velocity, deltaTime};
    if (_reverse.Reversing(now)) return engine.GetResultantReverseForce();
    return engine.GetResultantThrustForce(GetThrust(input), input.brakeIntensity);
}

float CarDynamics::GetThrust(const UserInput& input) const {
    return _physicsModifiers.KeepThrust() ? 1.0f : input.thrust;
}

CarDynamics::Load CarDynamics::StepWheels() {
    Load load;
    for (Suspension& wheel : _body.Wheels()) {
        const Vector3 position = _body.ToWorld(wheel.LocalPosition());
        const Vector3 force = wheel.GetSuspensionForce(_physics, _body.GetGround(), position, _body.Up(),
                                                       _body.GroundMemories());
        load.force += force;
        // The lever arm runs from the body's position to the wheel, so uneven wheel forces pitch
        // and roll the car.
        load.torque += Cross(position - _rb.position, force);
    }
    return load;
}

// Steering turns the heading directly; sideways friction then brings the velocity round after it.
float CarDynamics::NextYawRate(float steeringAngle) const {
    const float current = _rb.angularVelocity.y;
    // Without ground contact steering has no effect, and the car keeps the yaw rate it had.
    if (!_body.IsGrounded()) return current;
    const float target = CalcAngSpeed(_currentCarInfo.axelDistance, steeringAngle, _rb.forwardSpeed);
    // From 0 towards a target of 1 rad/s the rate goes 0.3, 0.6, 0.9 and then 1.0, one value a
    // step.
    return current + Clamp(target - current, -MaxYawRateChange, MaxYawRateChange);
}

float CarDynamics::CalcAngSpeed(float axelDistance, float wheelAng, float carSpeed) {
    // At 10 m/s, with the wheels at 30 degrees and 2.5 m between the axles, this gives 10 * 0.5 /
    // 2.5 = 2 rad/s. It is zero at a standstill and changes sign when the car rolls backwards.
    return carSpeed * std::sin(wheelAng * DegToRad) / axelDistance;
}

// Levels a car in the air. Roll is scaled by its smaller inertia, so that equal tilts recover alike.
Vector3 CarDynamics::ComputeStabilizationTorque() const {
    const float pitch = FlightStabilization * _baseCarInfo.mass;
    const float roll = pitch * _rb.inertiaMatrix.m33 / _rb.inertiaMatrix.m11;
    // The vertical parts of the two axes are the sines of the tilts, so a level car gets no
    // torque, and a nose 30 degrees up gets half the full pitch torque.
    return _body.Right() * (_body.Forward().y * pitch) - _body.Forward() * (_body.Right().y * roll);
}

// Semi-implicit Euler: the new rates move the body.
void CarDynamics::Integrate(const Load& load, float yawRate, float deltaTime) {
    ApplyToRbLinear(load.force, deltaTime);
    // Just the parts of the torque about the car's right and forward axes are used; whatever acts
    // about its up axis is dropped, since yaw comes from steering.
    ApplyToRbAngularX(Dot(load.torque, _body.Right()), deltaTime);
    ApplyToRbAngularY(yawRate, deltaTime);
    ApplyToRbAngularZ(Dot(load.torque, _body.Forward()), deltaTime);
}

void CarDynamics::ApplyToRbLinear(const Vector3& force, float deltaTime) {
    // Gravity was multiplied by this same base mass, so a falling car gains 9.81 m/s each second
    // whatever the modifiers do.
    _rb.linearAcceleration = force / _baseCarInfo.mass;
    _rb.velocity += _rb.linearAcceleration * deltaTime;
    _rb.position += _rb.velocity * deltaTime;
}

void CarDynamics::ApplyToRbAngularX(float torqueX, float deltaTime) {
    _rb.angularAcceleration.x = torqueX / _rb.inertiaMatrix.m11;
    _rb.angularVelocity.x += _rb.angularAcceleration.x * deltaTime;
    // Rates are in radians per second but the stored angles are in degrees, hence the conversion.
    _rb.eulerAngles.x += _rb.angularVelocity.x * (RadToDeg * deltaTime);
}

// Steering sets the yaw rate outright; the acceleration is what that took.
void CarDynamics::ApplyToRbAngularY(float angSpeedY, float deltaTime) {
    // Worked out before the old rate is overwritten, or the difference would be zero. The step
    // time must not be zero.
    _rb.angularAcceleration.y = (angSpeedY - _rb.angularVelocity.y) / deltaTime;
    _rb.angularVelocity.y = angSpeedY;
    _rb.eulerAngles.y += _rb.angularVelocity.y * (RadToDeg * deltaTime);
}

void CarDynamics::ApplyToRbAngularZ(float torqueZ, float deltaTime) {
    _rb.angularAcceleration.z = torqueZ / _rb.inertiaMatrix.m33;
    _rb.angularVelocity.z += _rb.angularAcceleration.z * deltaTime;
    _rb.eulerAngles.z += _rb.angularVelocity.z * (RadToDeg * deltaTime);
}

}  // namespace velkor
