#pragma once

#include <array>

#include "track/bezier/track_bezier_coords.h"

namespace velkor {

/// One piece of a track's curve in the whole numbers that a designer writes. Positions, widths and offsets
/// are in metres and angles in degrees. A tangent is what the handle adds to the value at its own end.
struct TrackSegment {
    int id = 0;
    std::array<int, 3> startPosition{};
    int startSlope = 0;      ///< above the horizontal
    int startAngle = 0;      ///< heading, from +x towards +z
    int startCurvature = 0;  ///< length of the handle, cm
    std::array<int, 3> endPosition{};
    int endSlope = 0;
    int endAngle = 0;
    int endCurvature = 0;
    int startTilt = 0;
    int startTiltTangent = 0;
    int endTilt = 0;
    int endTiltTangent = 0;
    int startWidth = 0;  ///< to each side
    int startWidthTangent = 0;
    int endWidth = 0;
    int endWidthTangent = 0;
    int startOffset = 0;
    int startOffsetTangent = 0;
    int endOffset = 0;
    int endOffsetTangent = 0;

    /// A level piece of about this length that goes on from another.
    static TrackSegment After(const TrackSegment& last, int length);

    /// The four control points.
    std::array<TrackBezierCoords, 4> Bezier() const;

    void Fields(auto& field) {
        field("id", id);
        field("startPosition", startPosition);
        field("startSlope", startSlope);
        field("startAngle", startAngle);
        field("startCurvature", startCurvature);
        field("endPosition", endPosition);
        field("endSlope", endSlope);
        field("endAngle", endAngle);
        field("endCurvature", endCurvature);
        field("startTilt", startTilt);
        field("startTiltTangent", startTiltTangent);
        field("endTilt", endTilt);
        field("endTiltTangent", endTiltTangent);
        field("startWidth", startWidth);
        field("startWidthTangent", startWidthTangent);
        field("endWidth", endWidth);
        field("endWidthTangent", endWidthTangent);
        field("startOffset", startOffset);
        field("startOffsetTangent", startOffsetTangent);
        field("endOffset", endOffset);
        field("endOffsetTangent", endOffsetTangent);
    }
};

}  // namespace velkor
