#include "car/state/car_state.h"

#include <fmt/core.h>

#include "transport/network_reader.h"
#include "transport/network_writer.h"

namespace velkor {
namespace {

std::string DiffLine(const char* name, float difference) {
    return fmt::format("{}: {:.4f}\n", name, difference);
}

std::string DiffLine(const char* name, const Vector3& difference) {
    return fmt::format("{}: ({:.4f}, {:.4f}, {:.4f})\n", name, difference.x, difference.y, difference.z);
}

}  // namespace

// The stats factors go in another order than in a UserInput. Peers and recorded matches rely on both.
void CarState::Serialize(INetworkWriter& writer) const {
    writer.Write(tick);
    writer.Write(position);
    writer.Write(velocity);
    writer.Write(eulerAngles);
    writer.Write(angularVelocity);
    writer.Write(steeringAngle);
    writer.Write(latency);
    writer.Write(thrust);
    writer.Write(breakIntensity);
    writer.Write(rubberBandFactor);
    writer.Write(slipStreamingFactor);
    writer.Write(timestamp);
    writer.Write(statsFactor.uBreakConstant);
    writer.Write(statsFactor.uDynamicFriction);
    writer.Write(statsFactor.uTopSpeed);
    writer.Write(statsFactor.uAirDragCoeff);
    writer.Write(statsFactor.uStaticFrictionThreshold);
}

void CarState::Deserialize(INetworkReader& reader) {
    tick = reader.ReadUInt32();
    position = reader.ReadVector3();
    velocity = reader.ReadVector3();
    eulerAngles = reader.ReadVector3();
    angularVelocity = reader.ReadVector3();
    steeringAngle = reader.ReadSingle();
    latency = reader.ReadSingle();
    thrust = reader.ReadSingle();
    breakIntensity = reader.ReadSingle();
    rubberBandFactor = reader.ReadSingle();
    slipStreamingFactor = reader.ReadSingle();
    timestamp = reader.ReadSingle();
    statsFactor.uBreakConstant = reader.ReadSingle();
    statsFactor.uDynamicFriction = reader.ReadSingle();
    statsFactor.uTopSpeed = reader.ReadSingle();
    statsFactor.uAirDragCoeff = reader.ReadSingle();
    statsFactor.uStaticFrictionThreshold = reader.ReadSingle();
}

std::string CarState::GetDiff(const CarState& other) const {
    std::string text = fmt::format("Tick: {}\n", tick - other.tick);
    text += DiffLine("Position", position - other.position);
    text += DiffLine("Velocity", velocity - other.velocity);
    text += DiffLine("EulerAngles", eulerAngles - other.eulerAngles);
    text += DiffLine("AngularVelocity", angularVelocity - other.angularVelocity);
    text += DiffLine("SteeringAngle", steeringAngle - other.steeringAngle);
    text += DiffLine("Thrust", thrust - other.thrust);
    text += DiffLine("BreakIntensity", breakIntensity - other.breakIntensity);
    text += DiffLine("SlipStreamingFactor", slipStreamingFactor - other.slipStreamingFactor);
    text += DiffLine("RubberBandFactor", rubberBandFactor - other.rubberBandFactor);
    text += DiffLine("Latency", latency - other.latency);
    text += DiffLine("LateralSpeed", lateralSpeed - other.lateralSpeed);
    text += DiffLine("Timestamp", timestamp - other.timestamp);
    return text + fmt::format("StatsFactor: {}\n", (statsFactor - other.statsFactor).ToString());
}

}  // namespace velkor
