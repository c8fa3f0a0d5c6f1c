/*
 * Steps a 64-bit state and scrambles the old state into 32 bits, from which the floats and ranges
 * are scaled.
 */
#include "engine/core/random.h"

#include <bit>
#include <random>

namespace velkor {

void Random::Seed(uint64_t seed) {
    _state = 0;
    NextBits();
    _state += seed;
    NextBits();
}

uint32_t Random::NextBits() {
    const uint64_t state = _state;
    _state = state * 6364136223846793005u + 1442695040888963407u;
    return std::rotr(static_cast<uint32_t>(((state >> 18) ^ state) >> 27), static_cast<int>(state >> 59));
}

float Random::Value() {
    // 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and nothing rounds up to 1.
    return static_cast<float>(NextBits() >> 8) * 0x1p-24f;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracts in 64 bits, since `max - min` can overflow an int.
    const auto count = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(NextBits() * count >> 32));
}

uint64_t UnpredictableSeed() {
    std::random_device device;
    return uint64_t{device()} << 32 | device();
}

}  // namespace velkor
