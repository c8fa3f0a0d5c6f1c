#pragma once

#include <cstdint>

/// The current world's clocks, in seconds. They stand still within a frame.
namespace velkor::Time {

inline constexpr float FixedStep = 0.02f;

/// Game time since the world began. Inside a fixed step it is the time of that step.
double Now();

/// Game time that this frame covers. Inside a fixed step it is `FixedStep`.
float Delta();

/// The time of the latest fixed step.
double FixedNow();

/// How far this frame lies between the latest fixed step (0) and the next (1).
float StepFraction();

/// The frame's length without the time scale, but still capped.
float UnscaledDelta();

/// Time since the world began, neither scaled nor capped: the clock for time-outs and the network.
double RealNow();

float Scale();
void SetScale(float scale);

int64_t FrameCount();

}  // namespace velkor::Time
