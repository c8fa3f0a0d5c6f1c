/*
 * Works out a closed line's lengths, nearest marks and curves once, in the constructor, so that
 * most later questions are array lookups. The order there matters: lengths first, then IndexMarks,
 * then IndexCurves, which reads the marks. FindClosestSegment and Curves still walk the points at
 * each call.
 */
#include "track/race_line.h"

#include <stdexcept>

namespace velkor {

float GetCurveRadius(const TrackCurve& curve) {
    if (!curve.IsComplete()) return Infinity;
    const Vector3 chord = curve.last->point - curve.init->point;
    const float sagitta = Distance(curve.mid->point - curve.init->point, chord * 0.5f);
    // With chord c and height s of the arc over it, r = s/2 + c²/(8s): a chord of 8 m and a height
    // of 2 m give 1 + 4 = 5 m. Three points in a row have no height, hence the test against a
    // division by zero.
    return sagitta == 0.0f ? Infinity : sagitta / 2.0f + chord.LengthSquared() / (8.0f * sagitta);
}

CurveGeometry GetGeometricValuesFromCurve(const TrackCurve& curve) {
    if (!curve.IsComplete()) return {};
    const Vector3 chord = curve.last->point - curve.init->point;
    const Vector3 toMiddle = curve.mid->point - curve.init->point;
    const float sagitta = Distance(toMiddle, chord * 0.5f);
    if (sagitta == 0.0f) return {};
    return {sagitta / 2.0f + chord.LengthSquared() / (8.0f * sagitta),
            -SignedAngle(chord, toMiddle, Vector3::Up)};
}

RaceLine::RaceLine(std::vector<TrackPoint> points)
    : _points(std::move(points)), _lengthUpTo{0.0f}, _marks(_points.size()), _curvesFrom(_points.size()) {
    if (Count() < 2) throw std::invalid_argument("A race line needs at least two points");
    for (int i = 0; i < Count(); ++i) {
        _points[i].prunedIndex = i;
        _segmentLengths.push_back(Distance(_points[i].point, _points[GetIndexAhead(i)].point));
        // Starts with 0 and so ends up one entry longer than the points; the last entry is the
        // full lap, closing segment included.
        _lengthUpTo.push_back(_lengthUpTo.back() + _segmentLengths.back());
    }
    // Written as a negation so that a NaN length is refused too.
    if (!(GetFullTrackLength() > 0.0f)) throw std::invalid_argument("A race line needs a length");
    IndexMarks();
    IndexCurves();
}

void RaceLine::IndexMarks() {
    // The second lap carries the marks across point 0.
    NearestMarks seen;
    // One loop walks the line both ways at once. With five points and a mark on point 3, points 0
    // to 2 have nothing behind them on the first lap and get 3 on the second. A marked point
    // counts as its own nearest.
    for (int step = 0; step < 2 * Count(); ++step) {
        const int forwards = step % Count();
        seen.behind[static_cast<int>(_points[forwards].curvePoint)] = forwards;
        _marks[forwards].behind = seen.behind;

        const int backwards = Count() - 1 - forwards;
        const CurvePoint mark = _points[backwards].curvePoint;
        seen.ahead[static_cast<int>(mark)] = backwards;
        if (mark != CurvePoint::None) seen.anyAhead = backwards;
        _marks[backwards].ahead = seen.ahead;
        _marks[backwards].anyAhead = seen.anyAhead;
    }
}

float RaceLine::GetLengthFromUpTo(int from, int upTo) const {
    // With points at 0, 10 and 20 m on a 30 m lap, from 2 to 1 is 10 - 20 + 30 = 20 m.
    return _lengthUpTo[upTo] - _lengthUpTo[from] + (upTo < from ? GetFullTrackLength() : 0.0f);
}

int RaceLine::FindClosestSegment(Vector3 position) const {
    int closest = 0;
    float least = Infinity;
    for (int i = 0; i < Count(); ++i) {
        const float distance =
            DistanceFromPointToLineSegment(position, _points[i].point, _points[GetIndexAhead(i)].point);
        if (distance < least) {
            least = distance;
            closest = i;
        }
    }
    return closest;
}

void RaceLine::IndexCurves() {
    // Followers ask for the curve ahead in every step; it changes only at its first point.
    const auto ahead = [&](int index, CurvePoint mark) {
        return _marks[GetIndexAhead(index)].ahead[static_cast<int>(mark)];
    };
    for (int index = 0; index < Count(); ++index) {
        CurveMarks& curve = _curvesFrom[index];
        curve.init = _marks[index].ahead[static_cast<int>(CurvePoint::Init)];
        if (curve.init >= 0) curve.mid = ahead(curve.init, CurvePoint::Middle);
        if (curve.mid >= 0) curve.last = ahead(curve.mid, CurvePoint::Last);
        // CurveFrom reads this same entry, so the three indices must be set before.
        curve.radius = GetCurveRadius(CurveFrom(index));
    }
}

std::vector<TrackCurve> RaceLine::Curves() const {
    std::vector<TrackCurve> curves;
    for (const TrackPoint& point : _points) {
        if (point.curvePoint != CurvePoint::Init) continue;
        if (const TrackCurve curve = CurveFrom(point.prunedIndex); curve.IsComplete())
            curves.push_back(curve);
    }
    return curves;
}

}  // namespace velkor
