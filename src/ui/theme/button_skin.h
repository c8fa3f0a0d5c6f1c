#pragma once

#include <vector>

#include "engine/canvas/graphics/graphic.h"

namespace velkor::theme {

/// Primary is the action colour: one to a screen.
enum class ButtonKind { Primary, Accent, Secondary, Good, Danger };

/// Colours a button's face, texts and plain icons by its kind and state. A selected button looks like Accent.
/// It is added after the button and its children; a child that has a colour of its own by then keeps it.
class ButtonSkin final : public UIComponent {
public:
    explicit ButtonSkin(ButtonKind kind) : _kind(kind) {}

    void SetKind(ButtonKind kind);

protected:
    void OnCreate() override;

private:
    void Paint();

    ButtonKind _kind;
    std::vector<Ref<Graphic>> _inked;
};

}  // namespace velkor::theme
