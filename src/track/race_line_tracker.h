#pragma once

#include <memory>

#include "track/race_line.h"

namespace velkor {

/// The curve that a car is in or is coming to.
struct CurveInfo {
    float distance = 0.0f;                ///< m to its first point; 0 inside it
    CurvePoint state = CurvePoint::None;  ///< None before the curve; inside it, the next mark
    TrackCurve curve;                     ///< the next point ahead with each mark
    float radius = Infinity;              ///< m; infinite inside the curve
    float signedAngle = 0.0f;             ///< as in CurveGeometry; 0 inside the curve

    bool IsInside() const { return state != CurvePoint::None; }
};

/// Follows one car along one race line: where it is, how much it has covered, and what lies ahead.
class RaceLineTracker {
public:
    /// Where a car's projection falls against the segment it is on.
    enum class ClosestPointOnLineSegmentResult { Found, Behind, Ahead };

    /// m. A car that is off its segment and farther away than this is looked for along the whole line.
    static constexpr float MaxDistAllowedBeforeSearch = 18.0f;
    /// The checkpoint of a car that has only the start line left to cross.
    static constexpr int StartLineCheckpoint = 4;

    RaceLineTracker(std::shared_ptr<const RaceLine> line, Vector3 targetPosition, bool circuit);

    /// Finds the car anew. The percentage and the checkpoint stay.
    void Reset(Vector3 targetPosition);
    /// A checkpoint that does not exist is ignored.
    void Restore(Vector3 targetPosition, int checkpoint);
    /// Follows the car, by one segment at most.
    void Compute(Vector3 targetPosition);
    /// Call once a step. On a circuit, true as the line is crossed after all four quarters, and the first
    /// time too; on other tracks, true all along the last segment.
    bool CheckLapped();

    const RaceLine& Line() const { return *_line; }
    std::span<const TrackPoint> TrackLinePoints() const { return _line->Points(); }
    float TrackLength() const { return _line->GetFullTrackLength(); }
    int StartIndex() const { return _start; }
    int EndIndex() const { return _line->GetIndexAhead(_start); }
    const TrackPoint& StartPoint() const { return (*_line)[_start]; }
    const TrackPoint& EndPoint() const { return (*_line)[EndIndex()]; }
    /// The car's projection onto the line.
    const TrackPoint& CurrentPoint() const { return _currentPoint; }
    void SetCurrentPoint(const TrackPoint& point) { _currentPoint = point; }
    /// The covered share of the line, 0...1.
    float Percentage() const { return _percentage; }
    void SetPercentage(float percentage) { _percentage = percentage; }
    int CurrentCheckpoint() const { return _currentCheckpoint; }

    TrackPoint GetPointAhead(float metersAhead) const;
    TrackPoint GetPointBehind(float metersBehind) const;
    /// Starts a share tAhead of the way back from a line point to the one before it.
    TrackPoint GetPointBehind(float metersBehind, int startIndex, float tAhead) const;

    /// The first marked point ahead; null on a line without marks.
    const TrackPoint* GetTrackPointAhead() const { return _line->AnyMarkAhead(EndIndex()); }
    /// The mark of that point, or None.
    CurvePoint GetMarkAhead() const;
    /// The curve that the car is in, or entered last.
    TrackCurve GetCurrentCurve() const;
    /// The next curve to begin: inside a curve, the one after it.
    TrackCurve GetCurveAhead() const { return _line->CurveFrom(EndIndex()); }
    /// GetCurveRadius of that curve.
    float GetCurveAheadRadius() const { return _line->CurveRadiusFrom(EndIndex()); }
    /// On a line without curves the distance is infinite.
    CurveInfo GetCurve() const;
    static float GetCurveRadius(const TrackCurve& curve) { return velkor::GetCurveRadius(curve); }
    float GetPercentageInCurve() const;
    float GetDistanceRanInsideCurve() const;
    /// Along the line, and less than one lap.
    float GetDistanceToTrackPoint(const TrackPoint& trackPoint) const;

private:
    /// Projects the position onto the current segment, as the current point, clamped to its ends.
    ClosestPointOnLineSegmentResult ClosestPointOnLine(Vector3 position);
    bool CheckPointReached() const;
    /// Where the position last computed projects onto the current segment, not clamped.
    float LastPositionOnSegment() const { return _lastPositionOnSegment; }
    void UpdateLastPositionOnSegment();
    TrackPoint Walk(int from, float t, float metres, bool forwards) const;

    std::shared_ptr<const RaceLine> _line;
    bool _circuit;
    int _start = 0;
    float _currentT = 0.0f;  ///< along the current segment, not clamped
    int _currentCheckpoint = StartLineCheckpoint;
    float _percentage = 0.0f;
    Vector3 _lastTargetPositionComputed;
    float _lastPositionOnSegment =
        0.0f;  ///< as LastPositionOnSegment, kept as the segment or position change
    TrackPoint _currentPoint;
};

}  // namespace velkor
