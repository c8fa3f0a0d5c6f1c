#pragma once

#include "data/input/assist_calibrations.h"
#include "engine/math/vector.h"

namespace velkor {

class ICar;
struct TrackPoint;

/// Pulls the steering towards the track's direction, the more the farther the car is from the ideal line.
class TrackAssist {
public:
    void UpdateConfig(const TrackAssistCalibration& calibration) { _data = calibration; }

    /// Takes and returns degrees. A car that faces backwards gets no help.
    float Apply(ICar& car, float steeringAngle);

private:
    /// How far the car is from each line, scaled from 0 to the calibration's most.
    struct AssistCurve {
        float center = 0.0f;
        float ideal = 0.0f;
    };

    AssistCurve ComputeAssistCurve(const Vector3& position, const Vector3& trackCenter,
                                   const Vector3& idealCenter) const;
    /// The share of the pull, from the calibration's base up to 1.
    float ComputeAssistInfluence(float distanceToIdealFactor) const;
    float CurveFactor(ICar& car, const TrackPoint& center);
    float Offset(const Vector3& position, const Vector3& point) const;

    TrackAssistCalibration _data;
    bool _inCurve = false;
    float _curveDir = 1.0f;  ///< 1 for a right-hand curve, -1 for a left-hand one
};

}  // namespace velkor
