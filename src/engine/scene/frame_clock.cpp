#include "engine/scene/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace velkor {
namespace {

/// A longer frame loses time, rather than fall further behind while it catches up on its steps.
constexpr double LongestFrame = 0.25;

}  // namespace

void FrameClock::BeginFrame(double realSeconds) {
    const double capped = std::min(realSeconds, LongestFrame);
    ++_frameCount;
    _realTime += realSeconds;
    _unscaledDelta = static_cast<float>(capped);
    _delta = std::llround(capped * scale * 1e6);
    _gameTime += _delta;
}

bool FrameClock::NextStep() {
    _inStep = _stepTime + Step <= _gameTime;
    if (_inStep) _stepTime += Step;
    return _inStep;
}

}  // namespace velkor
