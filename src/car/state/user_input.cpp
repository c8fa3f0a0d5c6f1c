/*
 * Resets a step of driving input to neutral or to full braking, judges whether its values are
 * believable, and passes it to and from the network.
 */
#include "car/state/user_input.h"

#include <cmath>

#include "transport/wire_fields.h"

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

// Compares squares, which spares a square root. A NaN component makes the dot product NaN and an
// infinite one makes it infinite or NaN, so both are refused.
bool IsShorterThan(const Vector3& vector, float length) {
    return Dot(vector, vector) <= length * length;
}

bool IsFactor(float value) {
    return IsWithin(value, 0.0f, MaxFactor);
}

}  // namespace

// Every field not named here returns to its default: the multiplier rubberBandFactor to 1, the
// controls and the collision offsets to zero.
void UserInput::Reset() {
    *this = {.tick = tick, .timeStamp = timeStamp};
}

void UserInput::ResetForceBreak() {
    Reset();
    // Must follow Reset, which would put the brake back to 0.
    brakeIntensity = 1.0f;
}

bool UserInput::IsPlausible() const {
    const bool controls = IsWithin(thrust, -1.0f, 1.0f) && IsWithin(brakeIntensity, 0.0f, 1.0f) &&
                          IsWithin(steeringAngle, -MaxSteeringAngle, MaxSteeringAngle);
    const bool factors = IsFactor(rubberBandFactor) && IsFactor(slipStreamingFactor) &&
                         IsFactor(statsFactor.uTopSpeed) && IsFactor(statsFactor.uAirDragCoeff) &&
                         IsFactor(statsFactor.uBreakConstant) && IsFactor(statsFactor.uDynamicFriction) &&
                         IsFactor(statsFactor.uStaticFrictionThreshold);
    // The limit is on the length, not on each axis: an offset of (12, 12, 0) has a square of 288
    // against 256 and is refused.
    const bool offsets = IsShorterThan(positionOffset, MaxPositionOffset) &&
                         IsShorterThan(velocityOffset, MaxVelocityOffset) &&
                         IsShorterThan(angVelOffset, MaxAngVelOffset);
    return controls && factors && offsets && std::isfinite(timeStamp);
}

void UserInput::Serialize(INetworkWriter& writer) const {
    WriteWire(writer, *this);
}

void UserInput::Deserialize(INetworkReader& reader) {
    ReadWire(reader, *this);
}

}  // namespace velkor
