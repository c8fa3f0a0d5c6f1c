/*
 * Hashes integer grid points into repeatable values, blends them between the points, and sums
 * finer layers of that blend. No state is kept, so the same arguments give the same value.
 */
#include "art/kit/noise.h"

namespace velkor::noise {

float Cell(int x, int y, std::uint32_t seed) {
    std::uint32_t bits = static_cast<std::uint32_t>(x) * 0x9E3779B1u +
                         static_cast<std::uint32_t>(y) * 0x85EBCA77u + (seed + 1) * 0xC2B2AE3Du;
    bits = (bits ^ bits >> 16) * 0x7FEB352Du;
    bits = (bits ^ bits >> 15) * 0x846CA68Bu;
    // The top 24 bits fit a float exactly, so dividing by 2^24 gives at least 0 and less than 1.
    return static_cast<float>((bits ^ bits >> 16) >> 8) / (1 << 24);
}

float Smooth(Vector2 point, std::uint32_t seed, int period) {
    const int x = FloorToInt(point.x);
    const int y = FloorToInt(point.y);
    const auto corner = [&](int right, int down) {
        if (period == 0) return Cell(x + right, y + down, seed);
        return Cell(WrapIndex(x + right, period), WrapIndex(y + down, period), seed);
    };
    const float across = point.x - static_cast<float>(x);
    return SmoothStep(SmoothStep(corner(0, 0), corner(1, 0), across),
                      SmoothStep(corner(0, 1), corner(1, 1), across), point.y - static_cast<float>(y));
}

float Fractal(Vector2 point, int layers, std::uint32_t seed, int period) {
    float sum = 0.0f;
    float total = 0.0f;
    for (int layer = 0; layer < layers; ++layer) {
        const auto scale = static_cast<float>(1 << layer);
        // The period doubles along with the scale, so each layer tiles where the first does. Three
        // layers weigh 1, 0.5 and 0.25, and the sum is divided by 1.75; at least one layer is
        // needed.
        sum += Smooth(point * scale, seed + layer, period << layer) / scale;
        total += 1.0f / scale;
    }
    return sum / total;
}

}  // namespace velkor::noise
