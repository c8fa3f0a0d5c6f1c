/*
 * Averages the latest latencies, summing the window afresh for each sample accepted.
 */
#include "car/control/latency_meter.h"

#include <cmath>
#include <utility>

namespace velkor {
namespace {

constexpr float MinLatency = 0.00001f;  // s

}  // namespace

void LatencyMeter::Add(float seconds) {
    // The exchange comes first, so even an invalid first sample uses up the skip.
    if (!std::exchange(_started, true) || !std::isfinite(seconds) || seconds <= MinLatency) return;
    _samples.Add(seconds);
    float sum = 0.0f;
    for (int age = 0; age < _samples.Length(); ++age) sum += _samples[age];
    _mean = sum / static_cast<float>(_samples.Length());
}

}  // namespace velkor
