/*
 * Keeps a car's place on a shared closed line as a segment and a share along it, and answers from
 * there what lies ahead or behind. Compute moves the place and refreshes the percentage, and
 * CheckLapped then judges that percentage. So Compute comes first in a step: until then the
 * percentage is 0, which on a circuit already passes for a crossed start line. The lookups of
 * points, curves and distances change nothing.
 */
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float QuarterLap = 0.25f;

}  // namespace

RaceLineTracker::RaceLineTracker(std::shared_ptr<const RaceLine> line, Vector3 targetPosition, bool circuit)
    : _line(std::move(line)), _circuit(circuit) {
    Reset(targetPosition);
}

void RaceLineTracker::Reset(Vector3 targetPosition) {
    _start = _line->FindClosestSegment(targetPosition);
    _currentT = 0.0f;
    // The start of the segment stands in for the projection until the next Compute. The mark and
    // the indices keep their defaults.
    _currentPoint = {StartPoint().point, StartPoint().direction, StartPoint().angleForNextpoints};
    UpdateLastPositionOnSegment();
}

void RaceLineTracker::Restore(Vector3 targetPosition, int checkpoint) {
    Reset(targetPosition);
    if (checkpoint >= 0 && checkpoint <= StartLineCheckpoint) _currentCheckpoint = checkpoint;
}

void RaceLineTracker::Compute(Vector3 targetPosition) {
    _lastTargetPositionComputed = targetPosition;
    using enum ClosestPointOnLineSegmentResult;
    bool searched = false;
    if (const auto off = ClosestPointOnLine(targetPosition); off != Found) {
        _start = off == Behind ? _line->GetIndexBehind(_start) : _line->GetIndexAhead(_start);
        // This call also moves _currentT and _currentPoint to the neighbour, whatever it returns.
        // Outside a corner a car can be past the end of one segment and before the start of the
        // next; it then stays with the neighbour while it is near enough.
        if (ClosestPointOnLine(targetPosition) != Found &&
            Distance(_currentPoint.point, targetPosition) > MaxDistAllowedBeforeSearch) {
            _start = _line->FindClosestSegment(targetPosition);
            searched = true;
        }
    }
    // The last projection was of this position onto this segment, unless the whole line was searched.
    if (searched) {
        UpdateLastPositionOnSegment();
    } else {
        _lastPositionOnSegment = _currentT;
    }
    _currentPoint.direction = InterpolatedPointDirection(StartPoint(), EndPoint(), _currentT);
    _currentPoint.angleForNextpoints = StartPoint().angleForNextpoints;
    // On a 400 m line, a car 20 m along a segment that starts at 100 m has covered 120 / 400 =
    // 0.3.
    _percentage =
        (_line->GetLengthUpTo(_start) + Distance(StartPoint().point, _currentPoint.point)) / TrackLength();
}

RaceLineTracker::ClosestPointOnLineSegmentResult RaceLineTracker::ClosestPointOnLine(Vector3 position) {
    _currentT = FindParametricValueWithinLineSegmet(position, StartPoint().point, EndPoint().point);
    _currentPoint.point = Lerp(StartPoint().point, EndPoint().point, _currentT);
    using enum ClosestPointOnLineSegmentResult;
    // A share of exactly 1 is Ahead, so the point where two segments meet belongs to the later
    // one, as its share 0.
    return _currentT < 0.0f ? Behind : _currentT >= 1.0f ? Ahead : Found;
}

bool RaceLineTracker::CheckLapped() {
    // Of ten points, segment 8 ends at point 9 and counts; the closing segment 9 ends at point 0
    // and does not.
    if (!_circuit) return EndIndex() >= _line->Count() - 1;
    if (!CheckPointReached()) return false;
    // Checkpoints 0 to 3 wait for their own quarter, and 4 waits for the first quarter again. A
    // new car starts at 4: at 0.98 nothing happens, at 0.02 the first crossing is reported and the
    // count goes to 0. Quarters must then be met in turn, so turning back over the line does not
    // give a lap.
    const bool lapped = _currentCheckpoint == StartLineCheckpoint;
    _currentCheckpoint = lapped ? 0 : _currentCheckpoint + 1;
    return lapped;
}

bool RaceLineTracker::CheckPointReached() const {
    if (_currentCheckpoint == StartLineCheckpoint) return _percentage < QuarterLap;
    return _percentage > _currentCheckpoint * QuarterLap &&
           _percentage < (_currentCheckpoint + 1) * QuarterLap;
}

TrackPoint RaceLineTracker::GetPointAhead(float metersAhead) const {
    return Walk(_start, _currentT, metersAhead, true);
}

TrackPoint RaceLineTracker::GetPointBehind(float metersBehind) const {
    // Seen from the end point, a car at share 0.25 is 0.75 of the way back to the start point.
    return GetPointBehind(metersBehind, EndIndex(), 1.0f - _currentT);
}

TrackPoint RaceLineTracker::GetPointBehind(float metersBehind, int startIndex, float tAhead) const {
    return Walk(startIndex, tAhead, metersBehind, false);
}

TrackPoint RaceLineTracker::Walk(int from, float t, float metres, bool forwards) const {
    const RaceLine& line = *_line;
    const auto next = [&](int index) {
        return forwards ? line.GetIndexAhead(index) : line.GetIndexBehind(index);
    };
    // A segment is stored under its earlier point, so the one behind a point has the index before
    // it.
    const auto lengthFrom = [&](int index) { return line.SegmentLength(forwards ? index : next(index)); };

    // Counted from the point `from` and kept within a lap, so that the walk ends whatever it is asked.
    if (IsFinite(metres) && metres > 0.0f) {
        // With 10 m segments, 12 m ahead of share 0.5 becomes 17 m from the segment's start: one
        // segment is passed, 7 m remain, and t is 0.7. For a distance that is zero, negative or
        // not finite, the place passed in is used as it is.
        metres += t * lengthFrom(from);
        if (metres >= line.GetFullTrackLength()) metres = std::fmod(metres, line.GetFullTrackLength());
        for (; metres >= lengthFrom(from); from = next(from)) metres -= lengthFrom(from);
        t = metres / lengthFrom(from);
    }

    const TrackPoint& start = line[from];
    const TrackPoint& end = line[next(from)];
    // The index in the result is the point that the walk counts from, which on the way back is the
    // later end of the segment.
    return {.point = LerpUnclamped(start.point, end.point, t),
            .direction = InterpolatedPointDirection(start, end, t),
            .angleForNextpoints = start.angleForNextpoints,
            .prunedIndex = from};
}

CurvePoint RaceLineTracker::GetMarkAhead() const {
    const TrackPoint* marked = GetTrackPointAhead();
    return marked ? marked->curvePoint : CurvePoint::None;
}

TrackCurve RaceLineTracker::GetCurrentCurve() const {
    const TrackPoint* init = _line->GetStateTrackPointBehind(_start, CurvePoint::Init);
    if (!init) return {};
    // The middle is looked for from the curve's first point, not from the car, so it is still
    // found once the car has passed it.
    return {init, _line->GetStateTrackPointAhead(_line->GetIndexAhead(init->prunedIndex), CurvePoint::Middle),
            _line->GetStateTrackPointAhead(EndIndex(), CurvePoint::Last)};
}

CurveInfo RaceLineTracker::GetCurve() const {
    const int from = EndIndex();
    const TrackCurve curve{_line->GetStateTrackPointAhead(from, CurvePoint::Init),
                           _line->GetStateTrackPointAhead(from, CurvePoint::Middle),
                           _line->GetStateTrackPointAhead(from, CurvePoint::Last)};
    if (!curve.IsComplete()) return {.distance = Infinity};
    // If the next mark is not a first point, the car is between the marks of a curve. With marks
    // at 3, 5 and 8, segment 2 is before the curve, segment 3 gives Middle and segment 5 gives
    // Last.
    if (const CurvePoint mark = GetMarkAhead(); mark != CurvePoint::Init)
        return {.state = mark, .curve = curve};

    const auto [radius, signedAngle] = GetGeometricValuesFromCurve(curve);
    return {GetDistanceToTrackPoint(*curve.init), CurvePoint::None, curve, radius, signedAngle};
}

float RaceLineTracker::GetPercentageInCurve() const {
    const TrackCurve curve = GetCurrentCurve();
    if (!curve.IsComplete()) return 0.0f;
    // With 10 m left of a 40 m curve this is 1 - 10 / 40 = 0.75.
    return 1.0f - GetDistanceToTrackPoint(*curve.last) /
                      _line->GetLengthFromUpTo(curve.init->prunedIndex, curve.last->prunedIndex);
}

float RaceLineTracker::GetDistanceRanInsideCurve() const {
    const TrackCurve curve = GetCurrentCurve();
    if (!curve.IsComplete()) return 0.0f;
    return _line->GetLengthFromUpTo(curve.init->prunedIndex, _start) +
           std::abs(LastPositionOnSegment()) * _line->SegmentLength(_start);
}

float RaceLineTracker::GetDistanceToTrackPoint(const TrackPoint& trackPoint) const {
    const float toSegmentEnd = std::abs(1.0f - LastPositionOnSegment()) * _line->SegmentLength(_start);
    if (trackPoint.prunedIndex == _start) return toSegmentEnd;
    // At share 0.3 of segment 2, with 10 m segments, point 5 is 7 + 20 = 27 m away.
    return toSegmentEnd + _line->GetLengthFromUpTo(EndIndex(), trackPoint.prunedIndex);
}

void RaceLineTracker::UpdateLastPositionOnSegment() {
    _lastPositionOnSegment = FindParametricValueWithinLineSegmet(_lastTargetPositionComputed,
                                                                 StartPoint().point, EndPoint().point);
}

}  // namespace velkor
