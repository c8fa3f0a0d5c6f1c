#pragma once

#include "engine/canvas/ui_component.h"
#include "engine/input/key.h"

namespace velkor::theme {

/// Lets a key press the button beside it, whenever a click could.
class KeyShortcut final : public UIComponent {
public:
    explicit KeyShortcut(Key key) : _key(key) {}

private:
    void OnUpdate() override;

    Key _key;
};

}  // namespace velkor::theme
