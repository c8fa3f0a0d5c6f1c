#pragma once

#include <vector>

#include "engine/canvas/ui_component.h"
#include "screens/race/controls/brake_button_attention.h"

namespace velkor {

/// A control scheme: each frame it reduces the fingers, the tilt or the keys to a few flags.
class ITouchInputController : public UIComponent {
public:
    /// A scheme that steers by an amount, rather than by `left` and `right`, gives it here.
    virtual std::optional<Vector2> Direction() const { return std::nullopt; }
    /// The player's setting for the selected scheme; 1 until the HUD reads it.
    void SetSensitivity(float sensitivity) { _sensitivity = sensitivity; }
    float Sensitivity() const { return _sensitivity; }
    virtual void ShowControlTips(float /*tipDuration*/, bool /*curveLeft*/, bool /*curveRight*/) {}
    virtual void ShowBrakeTip() {}
    virtual void SetReverseTipState(bool /*state*/) {}
    virtual void SetBrakeButtonsState(bool enable) = 0;
    virtual void HighlightBrakeButtons() {}
    virtual void CallBrakeAttention(float /*intensity*/) {}
    virtual void ClearInputs() {}

    RunOrder Order() const override { return RunOrder::Input; }

    bool accel = false;
    bool brake = false;
    bool left = false;
    bool right = false;
    bool isDragging = false;
    Ref<UIRect> brakePivot;  ///< what a tutorial points at; none for a scheme without a place to brake

protected:
    float _sensitivity = 1.0f;

    void SetBraking(bool braking) {
        brake = braking;
        accel = !braking;
    }
};

/// A scheme without a brake button: a cue of its own appears when it is time to brake.
class ABrakeCueInputController : public ITouchInputController {
public:
    void SetBrakeButtonsState(bool enable) override {
        _canBrake = enable;
        brakeAttention->SetVisible(false);
    }

    void CallBrakeAttention(float intensity) override {
        if (!_canBrake) return;
        brakeAttention->SetVisible(intensity >= 0.0f);
        brakeAttention->CallAttention(intensity);
    }

    Ref<BrakeButtonAttention> brakeAttention;

private:
    bool _canBrake = false;
};

}  // namespace velkor
