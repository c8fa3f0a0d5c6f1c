#pragma once

#include <cstddef>
#include <cstdint>

#include "data/race/physics_stats_factor.h"
#include "engine/math/vector.h"

namespace velkor {

class INetworkReader;
class INetworkWriter;

/// One fixed step of driving input of one car, as a client sends it to the race server.
struct UserInput {
    static constexpr std::size_t WireSize = 84;  ///< bytes

    std::uint32_t tick = 0;
    float thrust = 0.0f;          ///< -1 (full reverse) to 1 (full throttle)
    float steeringAngle = 0.0f;   ///< degrees, positive to the right
    float brakeIntensity = 0.0f;  ///< 0 to 1
    float rubberBandFactor = 1.0f;
    PhysicsStatsFactor statsFactor;
    float slipStreamingFactor = 0.0f;  ///< 0 to 1
    float timeStamp = 0.0f;            ///< s of network time

    // What other cars did to this one after its previous step. It travels with the input so that the server
    // and a re-simulation can repeat a collision without the other cars.
    Vector3 positionOffset;  ///< m
    Vector3 velocityOffset;  ///< m/s
    Vector3 angVelOffset;    ///< rad/s

    /// Back to neutral, keeping the tick and the time stamp.
    void Reset();
    /// As Reset, with the brake full on.
    void ResetForceBreak();

    /// False when a value is not finite, or is larger than any honest client produces.
    bool IsPlausible() const;

    void Serialize(INetworkWriter& writer) const;
    void Deserialize(INetworkReader& reader);

    bool operator==(const UserInput&) const = default;

    void Wire(auto& field) {
        field(tick);
        field(thrust);
        field(steeringAngle);
        field(brakeIntensity);
        field(rubberBandFactor);
        field(positionOffset);
        field(velocityOffset);
        field(angVelOffset);
        field(statsFactor.uTopSpeed);
        field(statsFactor.uAirDragCoeff);
        field(statsFactor.uBreakConstant);
        field(statsFactor.uDynamicFriction);
        field(statsFactor.uStaticFrictionThreshold);
        field(slipStreamingFactor);
        field(timeStamp);
    }

    void Fields(auto& field) {
        field("Tick", tick);
        field("Thrust", thrust);
        field("SteeringAngle", steeringAngle);
        field("BrakeIntensity", brakeIntensity);
        field("RubberBandFactor", rubberBandFactor);
        field("StatsFactor", statsFactor);
        field("SlipStreamingFactor", slipStreamingFactor);
        field("TimeStamp", timeStamp);
        field("PositionOffset", positionOffset);
        field("VelocityOffset", velocityOffset);
        field("AngVelOffset", angVelOffset);
    }
};

}  // namespace velkor
