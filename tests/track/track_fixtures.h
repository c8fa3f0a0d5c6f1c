#pragma once

#include "track/builder/track_layout.h"

namespace velkor {

/// A level, anticlockwise oval, 16 m wide: the start line is at the origin, half way down a straight along
/// +x.
TrackLayout OvalLayout(int straightLength = 200, int radius = 50);

}  // namespace velkor
