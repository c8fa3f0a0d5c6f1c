#pragma once

#include "track/built_track.h"

namespace velkor {

// Both throw TrackLayoutError.

/// Every segment must go on from the one before it, and the first from the last.
void CheckSegmentsJoin(const TrackLayout& layout);
/// No wall may fold over itself or stand on another stretch of the track.
void CheckRoomForWalls(const BuiltTrack& track);

}  // namespace velkor
