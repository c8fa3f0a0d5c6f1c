#pragma once

#include "data/input/assist_calibrations.h"

namespace velkor {

class ICar;

/// The steering angles open to the player, and the one suggested, in degrees.
struct SteeringWindow {
    float min = 0.0f;
    float max = 0.0f;
    float suggestion = 0.0f;
};

/// Adds steering in the first part of a curve, and fades it out in the rest.
class AssistCurveSteering {
public:
    explicit AssistCurveSteering(const AssistCurveSteeringCalibration& data = {}) : _data(data) {}

    SteeringWindow GetMaxAngle(ICar& car, SteeringWindow window);

private:
    float Apply(ICar& car, float steeringAngle);

    AssistCurveSteeringCalibration _data;
    float _lastSuggestion = 0.0f;  ///< degrees
    double _lastSuggestionTime = 0.0;
    double _firstSuggestionTime = 0.0;
};

/// On a tarmac straight, narrows the window to the angles at which the tyres keep their grip.
class AssistCleanStraight {
public:
    explicit AssistCleanStraight(const AssistCleanStraightCalibration& data = {}) : _data(data) {}

    SteeringWindow GetMaxAngle(ICar& car, SteeringWindow window) const;

private:
    SteeringWindow GetNoSkiddingMaxSteeringAngle(ICar& car, SteeringWindow window) const;

    AssistCleanStraightCalibration _data;
};

/// Both steering aids, the curve's first.
class AssistFullDrive {
public:
    explicit AssistFullDrive(const SteeringAssistCalibration& data = {});

    SteeringWindow GetMaxAngle(ICar& car, SteeringWindow window);
    const AssistCleanStraight& Straights() const { return _assistStraights; }

private:
    AssistCurveSteering _assistCurves;
    AssistCleanStraight _assistStraights;
};

/// The steering aids of a car, off until they have been configured.
class SteeringAssist {
public:
    void UpdateConfig(bool enabled, const SteeringAssistCalibration& data);

    SteeringWindow GetAssistedMaxSteeringAngle(ICar& car, float suggestion);
    /// The window alone, with no suggestion: what the wheel on screen may turn to. It changes nothing.
    SteeringWindow Limits(ICar& car) const;
    /// The assisted angle, within its window.
    float Apply(ICar& car, float steeringAngle);

private:
    bool _enabled = false;
    AssistFullDrive _fullDrive;
};

}  // namespace velkor
