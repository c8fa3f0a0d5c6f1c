/*
 * Passes a car state to and from the network through the shared wire helpers, and prints the
 * difference of two states as text, one line for each field.
 */
#include "car/state/car_state.h"

#include <fmt/core.h>

#include "transport/wire_fields.h"

namespace velkor {
namespace {

// Four decimals: a difference of 0.00001 prints as 0.0000, though operator== still tells the two
// states apart.
std::string DiffLine(const char* name, float difference) {
    return fmt::format("{}: {:.4f}\n", name, difference);
}

std::string DiffLine(const char* name, const Vector3& difference) {
    return fmt::format("{}: ({:.4f}, {:.4f}, {:.4f})\n", name, difference.x, difference.y, difference.z);
}

}  // namespace

void CarState::Serialize(INetworkWriter& writer) const {
    WriteWire(writer, *this);
}

void CarState::Deserialize(INetworkReader& reader) {
    ReadWire(reader, *this);
}

std::string CarState::GetDiff(const CarState& other) const {
    // Ticks are unsigned, so the difference wraps when the other state is the later one: 5 minus 7
    // prints 4294967294.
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
    // Wire leaves this field out, so a state that came over the network can differ here while
    // every field that was sent agrees.
    text += DiffLine("LateralSpeed", lateralSpeed - other.lateralSpeed);
    text += DiffLine("Timestamp", timestamp - other.timestamp);
    return text + fmt::format("StatsFactor: {}\n", (statsFactor - other.statsFactor).ToString());
}

}  // namespace velkor
