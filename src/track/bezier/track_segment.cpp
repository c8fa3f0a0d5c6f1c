/*
 * Turns a designer's whole-number segment into the four control points of a cubic Bezier curve,
 * and derives a follow-on segment from an existing one. The outer points sit on the segment's ends
 * and the inner ones a handle's length away, with degrees becoming radians and handle centimetres
 * becoming metres on the way.
 */
#include "track/bezier/track_segment.h"

namespace velkor {
namespace {

constexpr int DefaultCurvature = 1000;  // cm

Vector3 ToVector(const std::array<int, 3>& p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

Vector3 Handle(int angle, int slope, int centimetres) {
    const float heading = angle * DegToRad;
    const float climb = slope * DegToRad;
    return Vector3{std::cos(heading) * std::cos(climb), std::sin(climb),
                   std::sin(heading) * std::cos(climb)} *
           (centimetres * 0.01f);
}

TrackBezierCoords ControlPoint(Vector3 p, int tilt, int width, int offset) {
    return {p.x, p.y, p.z, tilt * DegToRad, static_cast<float>(width), static_cast<float>(offset)};
}

}  // namespace

TrackSegment TrackSegment::After(const TrackSegment& last, int length) {
    const float heading = last.endAngle * DegToRad;
    // Counts in thousandths and lets the integer division drop the rest, so the new end stays on
    // whole metres: length 15 at heading 30 gives 15 * 866 / 1000 = 12 along x and 7 along z.
    const auto along = [length](float share) { return length * ToInt(share * 1000.0f) / 1000; };
    const auto& [x, y, z] = last.endPosition;
    return {.startPosition = last.endPosition,
            .startSlope = -last.endSlope,
            .startAngle = last.endAngle,
            .startCurvature = DefaultCurvature,
            .endPosition = {x + along(std::cos(heading)), y, z + along(std::sin(heading))},
            .endAngle = last.endAngle,
            .endCurvature = DefaultCurvature,
            .startTilt = last.endTilt,
            .endTilt = last.endTilt};
}

std::array<TrackBezierCoords, 4> TrackSegment::Bezier() const {
    const Vector3 start = ToVector(startPosition);
    const Vector3 end = ToVector(endPosition);
    // The end handle is subtracted because it lies behind the end point, so the curve arrives
    // along endAngle just as it leaves along startAngle. Tilt tangents are added while still in
    // degrees.
    return {ControlPoint(start, startTilt, startWidth, startOffset),
            ControlPoint(start + Handle(startAngle, startSlope, startCurvature), startTilt + startTiltTangent,
                         startWidth + startWidthTangent, startOffset + startOffsetTangent),
            ControlPoint(end - Handle(endAngle, endSlope, endCurvature), endTilt + endTiltTangent,
                         endWidth + endWidthTangent, endOffset + endOffsetTangent),
            ControlPoint(end, endTilt, endWidth, endOffset)};
}

}  // namespace velkor
