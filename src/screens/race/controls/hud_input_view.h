#pragma once

#include "data/input/control_type.h"
#include "engine/core/ordered_map.h"
#include "screens/race/controls/touch_input_controller.h"
#include "ui/framework/view.h"

namespace velkor {

struct HudInputModel {
    ControlType selectecControl = ControlType::Keyboard;
    bool displayRearViewButton = false;
    bool canBrake = false;
};

/// The control schemes, of which one is on screen, with the rear-view control and the braking indicator.
class HudInputView final : public AView<HudInputModel> {
public:
    void Setup(const HudInputModel& model) override;

    bool HasScheme(ControlType type) const { return schemes.contains(type); }
    void SetControlType(ControlType type);
    ControlType SelectedControl() const { return _controlType; }
    ITouchInputController& Scheme() const { return *schemes.at(_controlType); }

    void SetBrakeButtonsState(bool enable);
    /// It stays hidden unless the model allows it.
    void ShowRearViewButton(bool show) { rearViewButton->SetActive(show && _displayRearViewButton); }

    /// Every frame on screen, once the scheme has read the player's hands.
    Event<ITouchInputController&> OnPolled;
    Event<bool> OnRearViewChange;

    OrderedMap<ControlType, Ref<ITouchInputController>> schemes;
    Ref<SceneObject> rearViewButton;
    Ref<SceneObject> braking;

private:
    void OnUpdate() override { OnPolled(Scheme()); }

    ControlType _controlType = ControlType::Keyboard;
    bool _displayRearViewButton = false;
};

void BuildHudInputView(HudInputView& view);

}  // namespace velkor
