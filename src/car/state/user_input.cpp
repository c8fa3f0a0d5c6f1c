#include "car/state/user_input.h"

#include <cmath>

#include "transport/network_reader.h"
#include "transport/network_writer.h"

namespace velkor {
namespace {

// Seven cars at once, each at twice any top speed, stay within these.
constexpr float MaxPositionOffset = 16.0f;   // m
constexpr float MaxVelocityOffset = 500.0f;  // m/s
constexpr float MaxAngVelOffset = 500.0f;    // rad/s
constexpr float MaxSteeringAngle = 90.0f;    // degrees
constexpr float MaxFactor = 16.0f;

// Every comparison with NaN is false, so these refuse it too.
bool IsWithin(float value, float min, float max) {
    return value >= min && value <= max;
}

bool IsShorterThan(const Vector3& vector, float length) {
    return Dot(vector, vector) <= length * length;
}

bool IsFactor(float value) {
    return IsWithin(value, 0.0f, MaxFactor);
}

}  // namespace

void UserInput::Reset() {
    *this = {.tick = tick, .timeStamp = timeStamp};
}

void UserInput::ResetForceBreak() {
    Reset();
    brakeIntensity = 1.0f;
}

bool UserInput::IsPlausible() const {
    const bool controls = IsWithin(thrust, -1.0f, 1.0f) && IsWithin(brakeIntensity, 0.0f, 1.0f) &&
                          IsWithin(steeringAngle, -MaxSteeringAngle, MaxSteeringAngle);
    const bool factors = IsFactor(rubberBandFactor) && IsFactor(slipStreamingFactor) &&
                         IsFactor(statsFactor.uTopSpeed) && IsFactor(statsFactor.uAirDragCoeff) &&
                         IsFactor(statsFactor.uBreakConstant) && IsFactor(statsFactor.uDynamicFriction) &&
                         IsFactor(statsFactor.uStaticFrictionThreshold);
    const bool offsets = IsShorterThan(positionOffset, MaxPositionOffset) &&
                         IsShorterThan(velocityOffset, MaxVelocityOffset) &&
                         IsShorterThan(angVelOffset, MaxAngVelOffset);
    return controls && factors && offsets && std::isfinite(timeStamp);
}

void UserInput::Serialize(INetworkWriter& writer) const {
    writer.Write(tick);
    writer.Write(thrust);
    writer.Write(steeringAngle);
    writer.Write(brakeIntensity);
    writer.Write(rubberBandFactor);
    writer.Write(positionOffset);
    writer.Write(velocityOffset);
    writer.Write(angVelOffset);
    writer.Write(statsFactor.uTopSpeed);
    writer.Write(statsFactor.uAirDragCoeff);
    writer.Write(statsFactor.uBreakConstant);
    writer.Write(statsFactor.uDynamicFriction);
    writer.Write(statsFactor.uStaticFrictionThreshold);
    writer.Write(slipStreamingFactor);
    writer.Write(timeStamp);
}

void UserInput::Deserialize(INetworkReader& reader) {
    tick = reader.ReadUInt32();
    thrust = reader.ReadSingle();
    steeringAngle = reader.ReadSingle();
    brakeIntensity = reader.ReadSingle();
    rubberBandFactor = reader.ReadSingle();
    positionOffset = reader.ReadVector3();
    velocityOffset = reader.ReadVector3();
    angVelOffset = reader.ReadVector3();
    statsFactor.uTopSpeed = reader.ReadSingle();
    statsFactor.uAirDragCoeff = reader.ReadSingle();
    statsFactor.uBreakConstant = reader.ReadSingle();
    statsFactor.uDynamicFriction = reader.ReadSingle();
    statsFactor.uStaticFrictionThreshold = reader.ReadSingle();
    slipStreamingFactor = reader.ReadSingle();
    timeStamp = reader.ReadSingle();
}

}  // namespace velkor
