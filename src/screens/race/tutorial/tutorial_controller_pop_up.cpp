/*
 * Offers the player two control schemes as cards and reports the one confirmed. Show fills both
 * cards, highlights the left one and makes the popup visible; a click on a card or its number key
 * moves the highlight through SetCurrent, and Enter or the button calls Confirm. The choice waits
 * in _current, so nothing is reported until Confirm raises OnControlSelected.
 */
#include "screens/race/tutorial/tutorial_controller_pop_up.h"

#include "screens/race/hud_kit.h"
#include "ui/widgets/control_item.h"

namespace velkor {

void TutorialControllerPopUp::Show(const ControlDescription& left, const ControlDescription& right) {
    leftSlot->Setup(left);
    rightSlot->Setup(right);
    // The cards are filled first because SetCurrent reads the left card's Type() to decide the
    // highlight.
    SetCurrent(left.type);
    SetVisible(true);
}

void TutorialControllerPopUp::SetCurrent(ControlType type) {
    _current = type;
    leftSlot->SetSelected(leftSlot->Type() == type);
    // Compared with the left card as well, so exactly one card is lit whatever type comes in.
    rightSlot->SetSelected(leftSlot->Type() != type);
}

void TutorialControllerPopUp::Confirm() {
    // Hidden before the event, so a listener finds the popup already closed and may show it again.
    SetVisible(false);
    OnControlSelected(_current);
}

void BuildTutorialControllerPopUp(TutorialControllerPopUp& popUp) {
    using namespace theme;
    const auto keyCap = [](std::string face) {
        return hud::KeyCap(Digits(TextSize::Caption).Showing(std::move(face)));
    };
    // Digits rather than arrows, which the player is still steering with when this comes up.
    const auto slot = [&](std::string name, Ref<ControlItem>& item, Key key, std::string face) {
        return hud::WithShortcut(Widget(BuildControlItem), key)
            .Named(std::move(name))
            .Width(880)
            .Into(item)
            .Configure<ControlItem>([&popUp](ControlItem& card) {
                card.EventControlSelected.Connect([&popUp](ControlType type) { popUp.SetCurrent(type); });
            })
            .Add(keyCap(std::move(face)).At(Anchor::TopLeft, {-Gap::Tiny, Gap::Tiny}));
    };
    const Node confirm =
        hud::WithShortcut(PrimaryButton("general.confirm", "glyph/keyboard_return"), Key::Enter)
            .OnClick(popUp, &TutorialControllerPopUp::Confirm);
    PopUp(popUp, Column(Gap::Large, Title("tutorial.choose_controls"),
                        Column(Gap::Small, slot("CurrentScheme", popUp.leftSlot, Key::Digit1, "1"),
                               slot("OtherScheme", popUp.rightSlot, Key::Digit2, "2")),
                        confirm));
    popUp.GetRect().sortLayer = SortLayer::Tutorial;
}

}  // namespace velkor
