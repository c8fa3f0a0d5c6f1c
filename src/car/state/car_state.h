#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "data/race/physics_stats_factor.h"
#include "engine/math/vector.h"

namespace velkor {

class INetworkReader;
class INetworkWriter;

/// The state of one car after one fixed step, as the race server sends it to its clients.
struct CarState {
    static constexpr std::size_t WireSize = 100;  ///< bytes
    /// The latency of a client that has gone idle or is flooded with unsent inputs.
    static constexpr float UnreachableLatency = std::numeric_limits<float>::max();

    std::uint32_t tick = 0;      ///< of the input that produced this state
    Vector3 position;            ///< m, the centre of mass
    Vector3 velocity;            ///< m/s
    Vector3 eulerAngles;         ///< degrees
    Vector3 angularVelocity;     ///< rad/s
    float steeringAngle = 0.0f;  ///< degrees
    float thrust = 0.0f;
    float breakIntensity = 0.0f;
    float slipStreamingFactor = 0.0f;
    float rubberBandFactor = 1.0f;
    float latency = 0.0f;       ///< s
    float lateralSpeed = 0.0f;  ///< m/s; never sent
    float timestamp = 0.0f;     ///< s of network time
    PhysicsStatsFactor statsFactor;

    void Serialize(INetworkWriter& writer) const;
    void Deserialize(INetworkReader& reader);

    /// This state minus `other`, a line for each field, for hunting down a divergence.
    std::string GetDiff(const CarState& other) const;

    bool operator==(const CarState&) const = default;

    /// The stats factors go in another order than in a `UserInput`. Peers and recorded matches rely on both.
    void Wire(auto& field) {
        field(tick);
        field(position);
        field(velocity);
        field(eulerAngles);
        field(angularVelocity);
        field(steeringAngle);
        field(latency);
        field(thrust);
        field(breakIntensity);
        field(rubberBandFactor);
        field(slipStreamingFactor);
        field(timestamp);
        field(statsFactor.uBreakConstant);
        field(statsFactor.uDynamicFriction);
        field(statsFactor.uTopSpeed);
        field(statsFactor.uAirDragCoeff);
        field(statsFactor.uStaticFrictionThreshold);
    }

    void Fields(auto& field) {
        field("Tick", tick);
        field("Position", position);
        field("Velocity", velocity);
        field("EulerAngles", eulerAngles);
        field("AngularVelocity", angularVelocity);
        field("SteeringAngle", steeringAngle);
        field("Thrust", thrust);
        field("BreakIntensity", breakIntensity);
        field("SlipStreamingFactor", slipStreamingFactor);
        field("RubberBandFactor", rubberBandFactor);
        field("Latency", latency);
        field("LateralSpeed", lateralSpeed);
        field("Timestamp", timestamp);
        field("StatsFactor", statsFactor);
    }
};

}  // namespace velkor
