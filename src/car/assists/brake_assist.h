#pragma once

#include "data/input/assist_calibrations.h"
#include "engine/scene/component.h"

namespace velkor {

class ICar;

/// The automatic brake: holds the car on its object to the speed that the coming curve allows.
class BrakeAssist final : public Component {
public:
    void UpdateConfig(const BrakeAssistCalibration& calibration) { _data = calibration; }

    /// Takes and returns a pedal value from -1 (full brake) to 1 (full throttle).
    float Apply(float input, bool lastLap) const;

private:
    void OnCreate() override;

    BrakeAssistCalibration _data;
    ICar* _car = nullptr;
};

}  // namespace velkor
