/*
 * Chooses the `NetTime` that a step runs at: the live sampler lets the clock sample itself, the
 * replaying one imposes the time stamp recorded with an input.
 */
#include "race/match/net_time_sampler.h"

#include <algorithm>

#include "car/car.h"
#include "transport/net_time.h"

namespace velkor {

void NetTimeSampler::Sample() {
    NetTime::SampleTime();
}

ReplayNetTimeSampler::ReplayNetTimeSampler(std::shared_ptr<const std::vector<UserInput>> inputs)
    : _inputs(std::move(inputs)) {}

ReplayNetTimeSampler::~ReplayNetTimeSampler() = default;

void ReplayNetTimeSampler::SetCar(ICar& car) {
    _car = &car;
}

void ReplayNetTimeSampler::Sample() {
    if (!_car) return;
    // A car at input tick 41 gets the stamp of tick 42; past the recording's end the sample time
    // is left alone.
    const auto next = std::ranges::find(*_inputs, _car->InputTick() + 1, &UserInput::tick);
    if (next != _inputs->end()) NetTime::SetSampleTime(next->timeStamp);
}

}  // namespace velkor
