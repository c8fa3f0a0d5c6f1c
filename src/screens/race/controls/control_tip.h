#pragma once

#include "engine/canvas/ui_component.h"

namespace velkor {

/// A hint about the controls, which goes away by itself.
class ControlTip final : public UIComponent {
public:
    static constexpr float DefaultSeconds = 3.0f;

    /// Without a positive time it stays for the default. The time runs only while the HUD is on screen.
    void Show(float seconds = DefaultSeconds);

private:
    void OnUpdate() override;

    float _secondsLeft = 0.0f;
};

}  // namespace velkor
