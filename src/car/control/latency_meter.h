#pragma once

#include "foundation/circular_list.h"

namespace velkor {

/// The mean of a client's last few latencies.
class LatencyMeter {
public:
    /// The very first sample, taken while the client is still loading, is left out; so is one of zero.
    void Add(float seconds);
    float Mean() const { return _mean; }

private:
    CircularList<float> _samples{10};
    bool _started = false;
    float _mean = 0.0f;
};

}  // namespace velkor
