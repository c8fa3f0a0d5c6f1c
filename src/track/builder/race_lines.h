#pragma once

#include <span>

#include "track/built_track.h"

namespace velkor {

/// A race line has a point on every so-manyth sample of the track.
inline constexpr int SamplesPerLinePoint = 2;

/// Down the middle of the road, with its curves marked.
RaceLine BuildCenterLine(std::span<const TrackSample> samples);
/// The line that uses the width of the road to bend as evenly as it can, with its own curves marked.
RaceLine BuildIdealLine(std::span<const TrackSample> samples);

/// Of the circle through three points as seen from above, in 1/m; positive to the right.
float CurvatureThrough(Vector3 previous, Vector3 point, Vector3 next);

}  // namespace velkor
