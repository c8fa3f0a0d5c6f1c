/*
 * Shows which of two player counts is chosen and turns a click anywhere on the control into one
 * event. The click moves no mark itself: the listener picks the count and calls SetTo.
 */
#include "ui/widgets/controls/toggle_vs_players.h"

namespace velkor {

void ToggleVsPlayers::SetTo(int selected) {
    selected2->SetActive(selected == 2);
    selected4->SetActive(selected == 4);
}

void BuildToggleVsPlayers(ToggleVsPlayers& toggle) {
    using namespace theme;
    const auto choice = [](const char* count, Ref<SceneObject>& marker) {
        // The lit copy of the number fills the whole marker, so switching that one object off
        // uncovers the muted copy in the same place.
        const Node lit = Row(Gap::None, Digits().Showing(count).Tint(Colors::Ink))
                             .Centered()
                             .Background(Colors::Accent, Infinity);
        return Layers(Digits().Showing(count).Tint(Colors::Muted).Centered(), Node(lit).Into(marker))
            .Size(72.0f);
    };
    // The markers are bound to their fields here, so SetTo can run only after the build.
    Compose(toggle, Row(Gap::Tiny, Icon("glyph/people", 40.0f), Body("versus.online").Wrapping(false),
                        Space(Gap::Tiny), choice("2", toggle.selected2), choice("4", toggle.selected4))
                        .Padding({Gap::Medium, Gap::Tiny, Gap::Tiny, Gap::Tiny})
                        .Background(Colors::Raised, Infinity)
                        .OnClick(toggle, &ToggleVsPlayers::ToggleSelected));
}

}  // namespace velkor
