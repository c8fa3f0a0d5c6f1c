#pragma once

#include <cstdint>

namespace velkor {

/// A small, fast generator (PCG32) that gives the same numbers from the same seed on every machine.
/// Copy it to save its state.
class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);

    uint32_t NextBits();

    /// From 0 up to, but without, 1.
    float Value();

    float Range(float min, float max) { return min + (max - min) * Value(); }

    /// From `min` up to, but without, `max`; `min` when that leaves nothing.
    int Range(int min, int max);

private:
    uint64_t _state = 0;
};

/// A seed that differs on every call and in every process.
uint64_t UnpredictableSeed();

}  // namespace velkor
