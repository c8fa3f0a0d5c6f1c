#pragma once

#include <memory>

#include "data/input/assist_calibrations.h"
#include "engine/scene/component.h"

namespace velkor {

class ICar;
class IBrakeHintDisplay;

/// Has the HUD's brake button pulse while the car is too fast for the coming curve.
class HUDBrakeAssist final : public Component {
public:
    explicit HUDBrakeAssist(ICar& car);

    void SetIHudInputController(std::shared_ptr<IBrakeHintDisplay> hud);
    /// Takes only the reach into a curve; the hint keeps a speed multiplier of its own.
    void UpdateConfig(const BrakeAssistCalibration& calibration);
    void OverrideIdealSpeedMultiplier(float multiplier) { _data.idealSpeedMultiplier = multiplier; }

    /// Once a frame.
    void Apply(bool lastLap);
    /// Ends the cue.
    void Reset();
    bool AboveIdealSpeed() const { return IsTooFast(false); }

private:
    bool IsTooFast(bool lastLap) const;
    /// Once the car has kept to a safe speed for a while, so that the cue does not flicker.
    bool CanShow() const;
    float GetAssistIntensity() const;

    ICar& _car;
    std::shared_ptr<IBrakeHintDisplay> _hud;
    BrakeAssistCalibration _data;
    double _lastActivationTime = 0.0;
};

}  // namespace velkor
