#pragma once

#include "track/built_track.h"

namespace velkor {

/// Makes the ground with its surface grid, and each wall as one unbroken mesh.
void BuildColliders(BuiltTrack& track);

}  // namespace velkor
