#pragma once

#include <cstdint>

namespace velkor {

/// Turns the lengths of frames into game time and fixed steps.
class FrameClock {
public:
    void BeginFrame(double realSeconds);

    /// Enters the next fixed step that is due. When there is none it leaves the steps and returns false.
    bool NextStep();

    double Now() const { return _inStep ? FixedNow() : ToSeconds(_gameTime); }
    double FixedNow() const { return ToSeconds(_stepTime); }
    double RealNow() const { return _realTime; }
    float Delta() const { return static_cast<float>(ToSeconds(_inStep ? Step : _delta)); }
    float UnscaledDelta() const { return _unscaledDelta; }
    float StepFraction() const { return _inStep ? 0.0f : static_cast<float>(_gameTime - _stepTime) / Step; }
    int64_t FrameCount() const { return _frameCount; }

    float scale = 1.0f;

private:
    /// Whole numbers, so that frames of one step's length run exactly one step each, for ever.
    using Microseconds = int64_t;

    static constexpr Microseconds Step = 20'000;

    static double ToSeconds(Microseconds time) { return static_cast<double>(time) / 1e6; }

    Microseconds _gameTime = 0;
    Microseconds _stepTime = 0;
    Microseconds _delta = 0;
    double _realTime = 0.0;
    float _unscaledDelta = 0.0f;
    int64_t _frameCount = 0;
    bool _inStep = false;
};

}  // namespace velkor
