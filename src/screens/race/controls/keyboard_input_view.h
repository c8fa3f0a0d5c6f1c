#pragma once

#include "screens/race/controls/control_tip.h"
#include "screens/race/controls/touch_input_controller.h"

namespace velkor {

/// Steers with A and D and brakes with S; the arrows do the same, and Space brakes too.
class KeyboardInputView final : public ABrakeCueInputController {
public:
    void ShowControlTips(float tipDuration, bool, bool) override;

    bool keyboardAccel = false;  ///< W accelerates, where otherwise the car does by itself
    Ref<ControlTip> explanationTip;

private:
    void OnUpdate() override;
};

}  // namespace velkor
