/*
 * Repaints a button's face and its inked graphics from its state, its selection and the kind it
 * was given. OnCreate gathers the graphics once and connects to the state signal; after that each
 * state change and each SetKind goes through Paint, which works out every colour anew.
 */
#include "ui/theme/button_skin.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/ui_shape.h"
#include "ui/theme/tokens.h"

namespace velkor::theme {
namespace {

/// How far the top of a face is blended towards white, as if lit from above.
constexpr float Sheen = 0.14f;

Color FaceOf(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Primary: return Colors::Action;
        case ButtonKind::Accent: return Colors::Accent;
        case ButtonKind::Good: return Colors::Good;
        case ButtonKind::Danger: return Colors::Danger;
        case ButtonKind::Secondary: break;
    }
    return Colors::Raised;
}

}  // namespace

void ButtonSkin::OnCreate() {
    // This must come before the first Paint, which changes the very colour that the graphics are
    // picked by.
    for (Graphic* graphic : Owner().GetComponentsInChildren<Graphic>(Inactive::Include)) {
        if (graphic->GetColor() == Colors::Text) _inked.emplace_back(graphic);
    }
    Button& button = *Owner().GetComponent<Button>();
    button.colors.disabled = Color::White;
    button.StateChanged.Connect([this](ButtonState) { Paint(); });
    Paint();
}

void ButtonSkin::SetKind(ButtonKind kind) {
    _kind = kind;
    Paint();
}

void ButtonSkin::Paint() {
    const Button& button = *Owner().GetComponent<Button>();
    const bool disabled = button.State() == ButtonState::Disabled;
    const ButtonKind kind = button.IsSelected() ? ButtonKind::Accent : _kind;
    const bool dark = disabled || kind == ButtonKind::Secondary;

    UIShape& face = *Owner().GetComponent<UIShape>();
    const Color color = disabled ? Colors::Raised.WithAlpha(0.4f) : FaceOf(kind);
    // Dark faces get a quarter of the sheen, 0.14 / 4 = 0.035; a disabled face has the same colour
    // at both ends.
    face.SetColor(disabled ? color : Lerp(color, Color::White, dark ? Sheen / 4.0f : Sheen));
    face.SetGradient(color);

    const Color ink = disabled ? Colors::Muted.WithAlpha(0.7f) : dark ? Colors::Text : Colors::Ink;
    for (const auto& graphic : _inked) {
        // A graphic may have been destroyed since it was gathered.
        if (graphic) graphic->SetColor(ink);
    }
}

}  // namespace velkor::theme
