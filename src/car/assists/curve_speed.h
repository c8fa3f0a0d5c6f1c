#pragma once

namespace velkor {

class ICar;
class RaceLineTracker;
struct BrakeAssistCalibration;

/// True in the first part of a curve: by its share or by its metres, whichever lasts longer.
bool IsInsideCurveAssistInfluence(const RaceLineTracker& tracker, float curvePercentageRan,
                                  float minCurveDistanceRan);

/// The speed, in m/s, that the car should have now for the sake of the next curve of its ideal line.
/// A curve counts from `warningDistance` metres before the last point at which the car could brake for it.
float CurveTargetSpeed(ICar& car, const BrakeAssistCalibration& calibration, float warningDistance,
                       bool lastLap);

/// The car's cornering speed in the next curve of its ideal line; its top speed when there is none.
float IdealSpeedAhead(ICar& car);

}  // namespace velkor
