#pragma once

#include <stdexcept>

#include "track/built_track.h"

namespace velkor {

/// A layout cannot be raced on. The message says where.
struct TrackLayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws TrackLayoutError for a layout that does not close, crosses itself or bends too sharply for its
/// width.
BuiltTrack BuildTrack(TrackLayout layout);

}  // namespace velkor
