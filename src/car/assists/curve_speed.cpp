/*
 * Turns the car's place on its ideal line into a speed to keep to. The next mark on the line
 * decides the case: a curve's start means that the car is still before the curve, and any other
 * mark that it is inside one. The target is the curve's speed while the curve has a hold on the
 * car, and the top speed otherwise.
 */
#include "car/assists/curve_speed.h"

#include "car/car.h"
#include "data/input/assist_calibrations.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

/// As IsInsideCurveAssistInfluence, for a tracker whose next mark is known to be inside a curve.
bool HoldsCurveInfluence(const RaceLineTracker& tracker, float curvePercentageRan,
                         float minCurveDistanceRan) {
    // Either test is enough: with limits of half the curve and 20 m, a 30 m curve holds for 20 m
    // and a 100 m curve for 50 m.
    return tracker.GetPercentageInCurve() < curvePercentageRan ||
           tracker.GetDistanceRanInsideCurve() < minCurveDistanceRan;
}

}  // namespace

bool IsInsideCurveAssistInfluence(const RaceLineTracker& tracker, float curvePercentageRan,
                                  float minCurveDistanceRan) {
    const TrackPoint* mark = tracker.GetTrackPointAhead();
    if (!mark || mark->curvePoint == CurvePoint::Init) return false;
    return HoldsCurveInfluence(tracker, curvePercentageRan, minCurveDistanceRan);
}

// Leaves out the calibration's multiplier, which the caller has to apply.
float IdealSpeedAhead(ICar& car) {
    const RaceLineTracker& tracker = car.IdealTrack();
    return car.IdealSpeed(tracker.GetCurveAheadRadius());
}

float CurveTargetSpeed(ICar& car, const BrakeAssistCalibration& calibration, float warningDistance,
                       bool lastLap) {
    const RaceLineTracker& tracker = car.IdealTrack();
    const float topSpeed = car.CurrentCarInfo().topSpeed;
    const TrackPoint* mark = tracker.GetTrackPointAhead();
    if (!mark) return topSpeed;

    // The curve ahead is looked up once, and its speed worked out only where the answer uses it.
    const TrackCurve ahead = tracker.GetCurveAhead();
    // Must run only after the check for a missing mark.
    const auto desired = [&] {
        return car.IdealSpeed(tracker.GetCurveAheadRadius()) * calibration.idealSpeedMultiplier;
    };
    if (mark->curvePoint != CurvePoint::Init) {
        const bool holdsSpeed =
            HoldsCurveInfluence(tracker, calibration.curvePercentageRan, calibration.minCurveDistanceRan);
        return holdsSpeed ? desired() : topSpeed;
    }

    const bool isPastFinish = lastLap && ahead.mid->prunedIndex < tracker.StartIndex();
    if (isPastFinish) return topSpeed;
    const float speed = desired();
    // If braking takes 40 m and the warning distance is 5 m, the curve's speed applies from 45 m
    // before its start.
    const bool mustBrake =
        tracker.GetDistanceToTrackPoint(*mark) <= car.MinDistToDesiredSpeedBraking(speed) + warningDistance;
    return mustBrake ? speed : topSpeed;
}

}  // namespace velkor
