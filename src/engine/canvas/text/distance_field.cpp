/*
 * Turns a glyph's coverage into a picture of distances to its edge. The coverage is copied into a
 * grid with a margin of `spread`, which must be above 0. Two grids are seeded from it, one
 * measuring outside the glyph and one inside, and Sweep carries the distances outwards from the
 * seeds. The result is scaled to bytes.
 */
#include "engine/canvas/text/distance_field.h"

#include <numbers>

namespace velkor {
namespace {

/// Spreads the known distances over the grid, in one sweep each way. The outermost texels are only read.
void Sweep(std::vector<float>& distances, int width) {
    constexpr float Diagonal = std::numbers::sqrt2_v<float>;
    const auto relax = [&](int at, int back) {
        const int row = back * width;
        // Looks only at neighbours that the current sweep has already passed, so one pass carries
        // a distance right across the grid.
        distances[at] = std::min({distances[at], distances[at + back] + 1.0f, distances[at + row] + 1.0f,
                                  distances[at + row - 1] + Diagonal, distances[at + row + 1] + Diagonal});
    };
    const int first = width + 1;
    // Stops where the neighbour at `width + 1` ahead is the last texel.
    const int last = static_cast<int>(distances.size()) - width - 2;
    for (int at = first; at <= last; ++at) relax(at, -1);
    for (int at = last; at >= first; --at) relax(at, 1);
}

}  // namespace

Image MakeDistanceField(const GlyphCoverage& coverage, int spread) {
    Image field(coverage.width + 2 * spread, coverage.height + 2 * spread);
    std::vector<float> covered(field.pixels.size());
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            covered[(y + spread) * field.width + x + spread] =
                coverage.pixels[y * coverage.width + x] / 255.0f;
        }
    }

    // The coverage of a texel on the edge tells how far from its centre the edge runs.
    std::vector<float> outside(covered.size());
    std::vector<float> inside(covered.size());
    for (size_t i = 0; i < covered.size(); ++i) {
        // Coverage of 0.75 puts the centre 0.25 inside. A full texel seeds -0.5, so an empty one
        // beside it gets 0.5.
        outside[i] = covered[i] > 0.0f ? 0.5f - covered[i] : Infinity;
        inside[i] = covered[i] < 1.0f ? covered[i] - 0.5f : Infinity;
    }
    Sweep(outside, field.width);
    Sweep(inside, field.width);

    for (size_t i = 0; i < covered.size(); ++i) {
        const float depth = covered[i] == 0.0f   ? -outside[i]
                            : covered[i] == 1.0f ? inside[i]
                                                 : covered[i] - 0.5f;
        // With a spread of 4, depths of -4, 0 and 2 become 0, 128 and 191.
        const auto value = static_cast<uint8_t>(Clamp01(0.5f + depth / (2.0f * spread)) * 255.0f + 0.5f);
        field.pixels[i] = {value, value, value, value};
    }
    return field;
}

}  // namespace velkor
