#pragma once

#include "track/built_track.h"

namespace velkor {

/// Gives every sample its kerbs, run-off and walls, from the curves of the centre line.
void LayRoadsides(BuiltTrack& track);

}  // namespace velkor
