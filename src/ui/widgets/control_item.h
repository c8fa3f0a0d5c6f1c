/*
 * Declares a card that holds the type of its scheme and passes it to listeners when clicked,
 * without marking itself as selected.
 */
#pragma once

#include "data/input/controls_description_data.h"
#include "ui/theme/theme.h"

namespace velkor {

/// The card of one control scheme.
class ControlItem final : public UIComponent {
public:
    void Setup(const ControlDescription& info);
    void SetSelected(bool selected);
    void Select() { EventControlSelected(_type); }
    ControlType Type() const { return _type; }

    Event<ControlType> EventControlSelected;

    Ref<Label> title, description;
    Ref<Picture> thumb, mark;
    Ref<Graphic> background;

private:
    // Select sends this value, so a click before Setup reports None.
    ControlType _type = ControlType::None;
};

void BuildControlItem(ControlItem& item);

}  // namespace velkor
