/*
 * Defines touch schemes that share steering by areas and differ in how they brake. The base class
 * owns the update and the visuals, and a subclass can replace the reading of the fingers. With
 * buttons, brake keeps its value between frames until it is triggered or released; with both
 * areas, it is worked out anew on each read.
 */
#pragma once

#include "screens/race/controls/brake_input_view.h"
#include "screens/race/controls/control_tip.h"
#include "screens/race/controls/touch_drag.h"
#include "screens/race/controls/touch_input_controller.h"

namespace velkor {

/// Steers while a finger is in the left or the right area. The car accelerates by itself.
class ALeftRightTouchInputController : public ITouchInputController {
public:
    // A rectangle that fingers are tested against, and the object shown while that area steers.
    struct SteeringArea {
        Ref<UIRect> rect;
        Ref<SceneObject> pressedVisual;
    };

    // SetBraking later keeps accel the opposite of brake.
    ALeftRightTouchInputController() { accel = true; }

    void BrakeTriggered() { SetBraking(true); }
    void BrakeReleased() { SetBraking(false); }
    void ShowControlTips(float, bool, bool) override;
    void SetReverseTipState(bool state) override;
    // Left and right keep their values until the next ReadFingers.
    void ClearInputs() override { touchDrag->ClearFingers(); }

    Ref<TouchDrag> touchDrag;
    SteeringArea leftArea;
    SteeringArea rightArea;
    Ref<SceneObject> reverseTip;
    Ref<ControlTip> explanationTip;

protected:
    // Must leave left and right final, since the pressed visuals are set from them right after it.
    virtual void ReadFingers();

private:
    void OnUpdate() override;
};

/// Brakes with buttons.
class LeftRightBreakTouchInputController final : public ALeftRightTouchInputController {
public:
    /// Only the first call shows anything.
    void ShowControlTips(float tipDuration, bool curveLeft, bool curveRight) override;
    // Passes true to the views until ShowControlTips has run once, and false from then on.
    void ShowBrakeTip() override;
    void SetBrakeButtonsState(bool enable) override;
    void HighlightBrakeButtons() override;
    void CallBrakeAttention(float intensity) override;
    void ClearInputs() override;

    std::vector<Ref<BrakeInputView>> brakeViews;
    std::vector<Ref<Graphic>> brakeButtons;
    std::vector<Ref<BrakeButtonAttention>> brakeAttentions;

private:
    bool _activatedTipsOnce = false;
};

/// Brakes while both areas are held.
class LeftRightBothBreakTouchInputController final : public ALeftRightTouchInputController {
public:
    // While this is off, holding both areas sets left and right together and does not brake.
    void SetBrakeButtonsState(bool enable) override { _brakeEnable = enable; }

private:
    void ReadFingers() override;

    bool _brakeEnable = false;
};

}  // namespace velkor
