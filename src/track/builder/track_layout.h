#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/io/json.h"
#include "track/bezier/track_segment.h"

namespace velkor {

/// The ids of the surface grid.
enum class TrackSurface : std::uint8_t { Tarmac, Kerb, Grass, Gravel, Sand };
VELKOR_ENUM_NAMES(TrackSurface, Tarmac, Kerb, Grass, Gravel, Sand);

/// A band of ground beside the road.
struct RoadsideLayout {
    float width = 2.0f;  ///< m from the edge of the road to the wall
    TrackSurface surface = TrackSurface::Grass;

    void Fields(auto& field) {
        field("width", width);
        field("surface", surface);
    }
};

/// A track as its designer writes it, in content/tracks.
struct TrackLayout {
    std::string theme;  ///< the scenery that dresses it
    bool isCircuit = true;
    RoadsideLayout verge;                ///< along straights and inside curves
    RoadsideLayout runOff;               ///< outside the slower curves
    std::vector<TrackSegment> segments;  ///< a closed loop that begins at the start line
    /// What sets this track's scenery apart from the others of its theme: fields of the theme that it
    /// changes.
    Json look = Json::Object();

    void Fields(auto& field) {
        field("theme", theme);
        field("isCircuit", isCircuit);
        field("verge", verge);
        field("runOff", runOff);
        field("segments", segments);
        field("look", look);
    }
};

}  // namespace velkor
