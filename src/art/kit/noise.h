#pragma once

#include <cstdint>

#include "engine/math/vector.h"

/// Repeatable noise. Every function gives a value from 0 to 1.
namespace velkor::noise {

/// Unrelated from one cell to the next.
float Cell(int x, int y, std::uint32_t seed = 0);
/// Smooth, with features about one unit wide. With a period, it tiles after so many units.
float Smooth(Vector2 point, std::uint32_t seed = 0, int period = 0);
/// Layers of smooth noise, each twice as fine and half as strong as the last.
float Fractal(Vector2 point, int layers, std::uint32_t seed = 0, int period = 0);

}  // namespace velkor::noise
