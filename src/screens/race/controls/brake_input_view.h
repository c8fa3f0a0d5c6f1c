/*
 * Passes a press or release on as an event first and then shows or hides the pressed look; the tip
 * is switched on its own and follows neither.
 */
#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace velkor {

/// One brake button.
class BrakeInputView final : public UIComponent {
public:
    void BrakeTriggered() {
        OnBrakeTriggered();
        pressedVisual->SetActive(true);
    }

    void BrakeReleased() {
        OnBrakeReleased();
        pressedVisual->SetActive(false);
    }

    void ShowTip(bool state) { tip->SetActive(state); }

    Event<> OnBrakeTriggered;
    Event<> OnBrakeReleased;
    Ref<SceneObject> pressedVisual;
    Ref<SceneObject> tip;
};

}  // namespace velkor
