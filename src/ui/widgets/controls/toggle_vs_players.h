#pragma once

#include "ui/theme/theme.h"

namespace velkor {

/// Switches between a race of two players and one of four.
class ToggleVsPlayers final : public UIComponent {
public:
    /// Any other count marks neither.
    void SetTo(int selected);
    void ToggleSelected() { OnToggleClicked(); }

    Event<> OnToggleClicked;
    Ref<SceneObject> selected2;
    Ref<SceneObject> selected4;
};

void BuildToggleVsPlayers(ToggleVsPlayers& toggle);

}  // namespace velkor
