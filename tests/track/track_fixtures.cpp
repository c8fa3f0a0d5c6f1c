/*
 * Joins seven knots, each a position with a heading, into a closed ring of segments.
 */
#include "tests/track/track_fixtures.h"

namespace velkor {

TrackLayout OvalLayout(int straightLength, int radius) {
    struct Knot {
        int x, z, heading;
    };
    const int end = straightLength / 2;
    // The first straight is split at the origin, so that segment 0 begins at the start line.
    const std::vector<Knot> knots{{0, 0, 0},
                                  {end, 0, 0},
                                  {end + radius, radius, 90},
                                  {end, 2 * radius, 180},
                                  {-end, 2 * radius, 180},
                                  {-end - radius, radius, 270},
                                  {-end, 0, 0}};

    TrackLayout layout{.verge = {2.0f, TrackSurface::Grass}, .runOff = {6.0f, TrackSurface::Gravel}};
    for (std::size_t i = 0; i < knots.size(); ++i) {
        const Knot from = knots[i];
        // The remainder leads the last knot back to the first; without it the ring would stay
        // open.
        const Knot to = knots[(i + 1) % knots.size()];
        // Handles of 0.55 radii make a quarter circle.
        const int handle = from.heading != to.heading ? radius * 55 : std::abs(to.x - from.x) * 33;
        // Handles are in hundredths of a metre: a radius of 50 gives 2750, or 27.5 m. The widths
        // count from the centre line to one side, so 8 makes a road of 16 m.
        layout.segments.push_back({.startPosition = {from.x, 0, from.z},
                                   .startAngle = from.heading,
                                   .startCurvature = handle,
                                   .endPosition = {to.x, 0, to.z},
                                   .endAngle = to.heading,
                                   .endCurvature = handle,
                                   .startWidth = 8,
                                   .endWidth = 8});
    }
    return layout;
}

}  // namespace velkor
