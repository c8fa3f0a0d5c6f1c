#pragma once

#include "data/input/controls_description_data.h"
#include "engine/canvas/ui_component.h"

namespace velkor {

class ControlItem;

/// The tutorial's choice between two control schemes.
class TutorialControllerPopUp final : public UIComponent {
public:
    /// The left one starts selected.
    void Show(const ControlDescription& left, const ControlDescription& right);
    void SetCurrent(ControlType type);
    /// Hides the popup and reports the choice.
    void Confirm();

    Event<ControlType> OnControlSelected;

    Ref<ControlItem> leftSlot, rightSlot;

private:
    ControlType _current = ControlType::None;
};

void BuildTutorialControllerPopUp(TutorialControllerPopUp& popUp);

}  // namespace velkor
