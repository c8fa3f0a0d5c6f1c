#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace velkor {

/// A curve is the run Init ... Middle ... Last along a line; the points between carry no mark.
enum class CurvePoint { None, Init, Middle, Last };

/// One point of a race line.
struct TrackPoint {
    Vector3 point;
    Vector3 direction;
    float angleForNextpoints = 0.0f;  ///< degrees that the line turns just ahead, positive to the right
    CurvePoint curvePoint = CurvePoint::None;
    int originalIndex = 0;  ///< of the track sample that it was made from
    int prunedIndex = 0;    ///< its place in the line
};

/// The three marked points of a curve. On a line without curves they are null.
struct TrackCurve {
    const TrackPoint* init = nullptr;
    const TrackPoint* mid = nullptr;
    const TrackPoint* last = nullptr;

    bool IsComplete() const { return init && mid && last; }
};

/// The circle through a curve's three points.
struct CurveGeometry {
    float radius = Infinity;   ///< m
    float signedAngle = 0.0f;  ///< degrees between the chord and the way to the middle; positive turns right
};

CurveGeometry GetGeometricValuesFromCurve(const TrackCurve& curve);
/// The radius alone, without the angle's cost, for those who look at it in every step.
float GetCurveRadius(const TrackCurve& curve);

/// A closed line of at least two points, with its lengths and marks worked out once for all who follow it.
/// Segment i runs from point i to the next, and the last one back to point 0.
class RaceLine {
public:
    explicit RaceLine(std::vector<TrackPoint> points);

    std::span<const TrackPoint> Points() const { return _points; }
    const TrackPoint& operator[](int index) const { return _points[index]; }
    int Count() const { return static_cast<int>(_points.size()); }
    int GetIndexAhead(int index) const { return index + 1 < Count() ? index + 1 : 0; }
    int GetIndexBehind(int index) const { return index > 0 ? index - 1 : Count() - 1; }

    float GetFullTrackLength() const { return _lengthUpTo.back(); }
    float SegmentLength(int index) const { return _segmentLengths[index]; }
    float GetLengthUpTo(int index) const { return _lengthUpTo[index]; }
    /// Forwards, through point 0 if need be; 0 for equal indices.
    float GetLengthFromUpTo(int from, int upTo) const;

    /// The first of equals.
    int FindClosestSegment(Vector3 position) const;
    /// The first point with the mark, from this index on and round the line; null when there is none.
    const TrackPoint* GetStateTrackPointAhead(int index, CurvePoint mark) const {
        return PointOrNull(_marks[index].ahead[static_cast<int>(mark)]);
    }
    const TrackPoint* GetStateTrackPointBehind(int index, CurvePoint mark) const {
        return PointOrNull(_marks[index].behind[static_cast<int>(mark)]);
    }
    const TrackPoint* AnyMarkAhead(int index) const { return PointOrNull(_marks[index].anyAhead); }
    /// Every complete curve, in the order of their first points.
    std::vector<TrackCurve> Curves() const;
    /// The curve whose first point is the next from this index on.
    TrackCurve CurveFrom(int index) const {
        const CurveMarks& curve = _curvesFrom[index];
        return {PointOrNull(curve.init), PointOrNull(curve.mid), PointOrNull(curve.last)};
    }
    /// GetCurveRadius of that curve, worked out once for the line.
    float CurveRadiusFrom(int index) const { return _curvesFrom[index].radius; }

private:
    /// Indices of the nearest marks, or -1.
    struct NearestMarks {
        std::array<int, 4> ahead{-1, -1, -1, -1};
        std::array<int, 4> behind{-1, -1, -1, -1};
        int anyAhead = -1;
    };

    /// Indices of a curve's marked points, or -1, with its radius.
    struct CurveMarks {
        int init = -1;
        int mid = -1;
        int last = -1;
        float radius = Infinity;
    };

    const TrackPoint* PointOrNull(int index) const { return index < 0 ? nullptr : &_points[index]; }
    void IndexMarks();
    void IndexCurves();

    std::vector<TrackPoint> _points;
    std::vector<float> _segmentLengths;
    std::vector<float> _lengthUpTo;
    std::vector<NearestMarks> _marks;
    std::vector<CurveMarks> _curvesFrom;
};

/// Where a position projects onto the line through a and b: 0 at a, 1 at b, not clamped.
inline float FindParametricValueWithinLineSegmet(Vector3 position, Vector3 a, Vector3 b) {
    return Dot(position - a, b - a) / (b - a).LengthSquared();
}

/// The heading of the line a share t of the way from one of its points to the next, t clamped to 0...1.
inline Vector3 InterpolatedPointDirection(const TrackPoint& start, const TrackPoint& end, float t) {
    return Lerp(start.direction, end.direction, t);
}

inline float DistanceFromPointToLineSegment(Vector3 position, Vector3 a, Vector3 b) {
    return Distance(position, Lerp(a, b, FindParametricValueWithinLineSegmet(position, a, b)));
}

}  // namespace velkor
