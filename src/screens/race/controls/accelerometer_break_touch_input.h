#pragma once

#include "engine/math/curve.h"
#include "screens/race/controls/control_tip.h"
#include "screens/race/controls/touch_drag.h"
#include "screens/race/controls/touch_input_controller.h"

namespace velkor {

/// Steers by the tilt of the device, or by a joystick's stick, and brakes while a finger is in its area.
class AccelerometerBreakTouchInput final : public ABrakeCueInputController {
public:
    std::optional<Vector2> Direction() const override { return _direction; }
    void ShowControlTips(float tipDuration, bool curveLeft, bool curveRight) override;
    void ShowBrakeTip() override { brakeTip->SetActive(true); }
    void ClearInputs() override { touchDrag->ClearFingers(); }

    Ref<TouchDrag> touchDrag;
    Ref<UIRect> brakeArea;
    Curve accelToSteerCurve;  ///< from g to a steering of 0 to 1
    Ref<ControlTip> explanationTip;
    Ref<UIRect> tipDevice;  ///< rocks to show which way to tilt
    Ref<SceneObject> brakeTip;

private:
    void OnUpdate() override;

    Vector2 _direction;
    Tween _rocking;
};

}  // namespace velkor
