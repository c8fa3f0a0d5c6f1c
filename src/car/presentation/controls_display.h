#pragma once

#include "car/assists/brake_hint_display.h"
#include "data/input/control_type.h"
#include "engine/math/vector.h"

namespace velkor {

class ACarInputHandler;
class ICar;
class Transform;

/// The driving controls of the HUD, which write the local car's input direction.
class IHudInputController : public IBrakeHintDisplay {
public:
    /// x steers from -1 to 1; y is 1 for throttle and -1 for brake.
    virtual Vector2 Direction() const = 0;
    /// The scheme on screen: the stored choice, or the default where the HUD has no such scheme.
    virtual ControlType ActiveControl() const = 0;
    /// Where the active scheme's brake button is, for tutorial pointers; may be null.
    virtual Transform* BrakeButtonT() const = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void SetCarFields(ICar& vehicle, ACarInputHandler& inputHandler, Transform& visual) = 0;
    virtual void SetControlSensitivity() = 0;
    virtual void UpdateSelectedControl() = 0;
    virtual void HighlightBrakeButtons() = 0;
    virtual void ShowControlTipsConditioned(bool force, float tipDuration, bool curveLeft,
                                            bool curveRight) = 0;
    virtual bool IsDragging() const = 0;
    virtual void SetBrakeButtonsState(bool enable) = 0;
    virtual void ShowBrakeTip() = 0;
    virtual void ClearInputs() = 0;
};

/// Stands in where there are no controls on screen.
class NullHudInputController : public IHudInputController {
public:
    Vector2 Direction() const override { return {}; }
    ControlType ActiveControl() const override { return ControlType::None; }
    Transform* BrakeButtonT() const override { return nullptr; }
    void Hide() override {}
    void Show() override {}
    void SetCarFields(ICar&, ACarInputHandler&, Transform&) override {}
    void SetControlSensitivity() override {}
    void UpdateSelectedControl() override {}
    void HighlightBrakeButtons() override {}
    void CallBrakeAttention(float) override {}
    void ShowControlTipsConditioned(bool, float, bool, bool) override {}
    bool IsDragging() const override { return false; }
    void SetBrakeButtonsState(bool) override {}
    void ShowBrakeTip() override {}
    void ClearInputs() override {}
};

}  // namespace velkor
