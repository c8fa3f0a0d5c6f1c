#include "car/assists/curve_speed.h"

#include "car/car.h"
#include "data/input/assist_calibrations.h"
#include "track/race_line_tracker.h"

namespace velkor {

bool IsInsideCurveAssistInfluence(const RaceLineTracker& tracker, float curvePercentageRan,
                                  float minCurveDistanceRan) {
    const TrackPoint* mark = tracker.GetTrackPointAhead();
    if (!mark || mark->curvePoint == CurvePoint::Init) return false;
    return tracker.GetPercentageInCurve() < curvePercentageRan ||
           tracker.GetDistanceRanInsideCurve() < minCurveDistanceRan;
}

float IdealSpeedAhead(ICar& car) {
    const RaceLineTracker& tracker = car.IdealTrack();
    return car.IdealSpeed(tracker.GetCurveRadius(tracker.GetCurveAhead()));
}

float CurveTargetSpeed(ICar& car, const BrakeAssistCalibration& calibration, float warningDistance,
                       bool lastLap) {
    const RaceLineTracker& tracker = car.IdealTrack();
    const float topSpeed = car.CurrentCarInfo().topSpeed;
    const TrackPoint* mark = tracker.GetTrackPointAhead();
    if (!mark) return topSpeed;

    const float desired = IdealSpeedAhead(car) * calibration.idealSpeedMultiplier;
    if (mark->curvePoint != CurvePoint::Init) {
        const bool holdsSpeed = IsInsideCurveAssistInfluence(tracker, calibration.curvePercentageRan,
                                                             calibration.minCurveDistanceRan);
        return holdsSpeed ? desired : topSpeed;
    }

    const bool isPastFinish = lastLap && tracker.GetCurveAhead().mid->prunedIndex < tracker.StartIndex();
    const bool mustBrake =
        tracker.GetDistanceToTrackPoint(*mark) <= car.MinDistToDesiredSpeedBraking(desired) + warningDistance;
    return mustBrake && !isPastFinish ? desired : topSpeed;
}

}  // namespace velkor
