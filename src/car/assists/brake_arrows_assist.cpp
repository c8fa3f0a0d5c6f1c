/*
 * Rebuilds the brake ribbon from the car's ideal line on each Apply. It picks the curve that
 * matters, finds where on the ribbon braking must begin, and derives both the points and the
 * colour keys from that one result, so that the colour changes where the extra points lie. The
 * ribbon then goes to the view, if the world has one; Hide takes it away again.
 */
#include "car/assists/brake_arrows_assist.h"

#include <utility>

#include "car/car.h"
#include "engine/scene/world.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float HeightAboveLine = 0.01f;  // m
constexpr float BehindDistance = 10.0f;   // m
constexpr float AheadDistance = 40.0f;    // m
constexpr float RibbonLength = BehindDistance + AheadDistance;
// On the 50 m ribbon this is 0.5 m.
constexpr float ColorEdge = 0.01f;  // share of the ribbon over which green turns into the warning

// As ratios to the curve's ideal speed: the two ends of the warning gradient.
constexpr float SafeRatio = 0.9f;
constexpr float WorstRatio = 1.4f;

}  // namespace

// Over the ratios 0.9 to 1.4, these keys put yellow at 0.925 of the ideal speed and full red at
// 1.15.
BrakeArrowsAssist::BrakeArrowsAssist(ICar& car)
    : _car(car), _warningColorGradient{{{0.0f, Color::Green}, {0.05f, Color::Yellow}, {0.5f, Color::Red}}} {}

void BrakeArrowsAssist::Apply() {
    const RaceLineTracker& tracker = _car.IdealTrack();
    const CurvePoint mark = tracker.GetMarkAhead();
    // With the middle as the next mark, the car is in the first half of the curve. Past the
    // middle, the ribbon already deals with the curve after it.
    const bool isEnteringCurve = mark == CurvePoint::Middle;
    const TrackCurve curve = GetAssistCurve(mark);
    // In the first half of a curve there is no point left at which to start braking, so the whole
    // ribbon takes one colour.
    const auto brakingPoint =
        isEnteringCurve ? std::nullopt : GetMinDistPercentThroughWholeAssistVisual(curve);
    PopulatePoints(curve, brakingPoint);
    const auto keys = GetColorKeys(isEnteringCurve, curve, brakingPoint);
    _ribbon.colors.keys.assign(keys.begin(), keys.end());

    _isShown = true;
    if (auto* view = FindService<IBrakeRibbonView>()) view->Show(_ribbon);
}

auto BrakeArrowsAssist::GetColorKeys(bool isEnteringCurve, const TrackCurve& curve,
                                     const std::optional<BrakingPoint>& brakingPoint) const
    -> std::array<Gradient::Key, 3> {
    if (brakingPoint) {
        const float at = brakingPoint->onRibbon;
        // With the braking point at 0.6, the ribbon is green up to 0.59 and has the warning colour
        // from 0.6 on. The max keeps the second key from going below 0 when the braking point is
        // close to the tail.
        return {{{0.0f, Color::Green},
                 {std::max(at - ColorEdge, 0.0f), Color::Green},
                 {at, GetAssistColor(curve)}}};
    }
    const Color color = isEnteringCurve ? GetAssistColor(curve) : Color::Green;
    return {{{0.0f, color}, {0.5f, color}, {1.0f, color}}};
}

void BrakeArrowsAssist::Hide() {
    // Only the first call after an Apply reaches the view, so hiding twice, or hiding and then
    // destroying, does no harm.
    if (!std::exchange(_isShown, false)) return;
    if (auto* view = FindService<IBrakeRibbonView>()) view->Hide();
}

TrackCurve BrakeArrowsAssist::GetAssistCurve(CurvePoint mark) const {
    const RaceLineTracker& tracker = _car.IdealTrack();
    return mark == CurvePoint::Middle ? tracker.GetCurrentCurve() : tracker.GetCurveAhead();
}

auto BrakeArrowsAssist::GetMinDistPercentThroughWholeAssistVisual(const TrackCurve& curve) const
    -> std::optional<BrakingPoint> {
    // An incomplete curve may lack the start point that is dereferenced below.
    if (!curve.IsComplete()) return std::nullopt;
    const RaceLineTracker& tracker = _car.IdealTrack();
    const float brakingDistance =
        _car.MinDistToDesiredSpeedBraking(_car.IdealSpeed(tracker.GetCurveRadius(curve)));
    // Metres from the car to the braking point, negative once it is behind. A curve 50 m away that
    // needs 30 m of braking gives 20, which is (20 + 10) / 50 = 0.6 of the ribbon.
    const float fromCar = tracker.GetDistanceToTrackPoint(*curve.init) - brakingDistance;
    // No braking point when the car need not slow down, or when the point falls outside the
    // stretch that the ribbon covers.
    if (brakingDistance <= 0.0f || fromCar <= -BehindDistance || fromCar > AheadDistance) return std::nullopt;
    return BrakingPoint{brakingDistance, (fromCar + BehindDistance) / RibbonLength};
}

void BrakeArrowsAssist::PopulatePoints(const TrackCurve& curve,
                                       const std::optional<BrakingPoint>& brakingPoint) {
    const RaceLineTracker& tracker = _car.IdealTrack();
    const TrackPoint tail = tracker.GetPointBehind(BehindDistance);
    const TrackPoint head = tracker.GetPointAhead(AheadDistance);

    // The points must run from tail to head without turning back, so the order of the calls below
    // matters.
    _ribbon.points.clear();
    AddPosition(tail.point);
    const int next =
        brakingPoint ? AddIntermediatePositions(curve, *brakingPoint, tail.prunedIndex) : tail.prunedIndex;
    AddPoints(next, head.prunedIndex);
    AddPosition(head.point);
}

int BrakeArrowsAssist::AddIntermediatePositions(const TrackCurve& curve, const BrakingPoint& brakingPoint,
                                                int from) {
    const TrackPoint edgeStart = GetMinDistAuxiliaryPoint(curve, brakingPoint);
    const TrackPoint edgeEnd = GetMinDistPoint(curve, brakingPoint);
    // Stops at the line point behind the edge, so that the strip does not run past the edge's
    // start and double back.
    AddPoints(from, _car.IdealTrack().Line().GetIndexBehind(edgeStart.prunedIndex));
    AddPosition(edgeStart.point);
    AddPosition(edgeEnd.point);
    return edgeEnd.prunedIndex;
}

TrackPoint BrakeArrowsAssist::GetMinDistAuxiliaryPoint(const TrackCurve& curve,
                                                       const BrakingPoint& brakingPoint) const {
    // Measured back from the curve's start: for 30 m of braking this point lies at 30.5 m and the
    // braking point at 30 m.
    return _car.IdealTrack().GetPointBehind(brakingPoint.beforeCurve + ColorEdge * RibbonLength,
                                            curve.init->prunedIndex, 0.0f);
}

TrackPoint BrakeArrowsAssist::GetMinDistPoint(const TrackCurve& curve,
                                              const BrakingPoint& brakingPoint) const {
    return _car.IdealTrack().GetPointBehind(brakingPoint.beforeCurve, curve.init->prunedIndex, 0.0f);
}

void BrakeArrowsAssist::AddPosition(const Vector3& point) {
    _ribbon.points.push_back(point + Vector3::Up * HeightAboveLine);
}

void BrakeArrowsAssist::AddPoints(int first, int last) {
    const RaceLine& line = _car.IdealTrack().Line();
    const int count = line.Count();
    // Wrapping lets a run cross the end of the lap: on a line of 100 points, 98 to 2 gives a span
    // of 4 and adds 98, 99, 0, 1 and 2. From 5 to 4 gives 99, more than half a lap, and counts as
    // empty.
    const int span = WrapIndex(last - first, count);
    // A run that ends just before it starts is empty, not a whole lap long.
    if (span == 0 || span > count / 2) return;
    for (int i = 0; i <= span; ++i) AddPosition(line[(first + i) % count].point);
}

// Depends on the car's speed now, not on its distance to the curve: at exactly the ideal speed the
// gradient is read at 0.2, between yellow and red.
Color BrakeArrowsAssist::GetAssistColor(const TrackCurve& curve) const {
    const float idealSpeed = _car.IdealSpeed(_car.IdealTrack().GetCurveRadius(curve));
    return _warningColorGradient.Evaluate(
        InverseLerp(SafeRatio, WorstRatio, _car.Velocity().Length() / idealSpeed));
}

}  // namespace velkor
