/*
 * Derives a button's state from its presses, hover, selection and interactability, and shows it as
 * a tint. The pointer hooks only record what happened; Refresh, run on each update, compares the
 * wanted state with the last one and acts on a difference.
 */
#include "engine/canvas/controls/button.h"

namespace velkor {

Color ButtonColors::Of(ButtonState state) const {
    switch (state) {
        case ButtonState::Normal: return normal;
        case ButtonState::Highlighted: return highlighted;
        case ButtonState::Pressed: return pressed;
        case ButtonState::Selected: return selected;
        case ButtonState::Disabled: return disabled;
    }
    return Color::White;
}

void Button::SetInteractable(bool interactable) {
    PointerHandler::SetInteractable(interactable);
    Refresh(!IsLive());
}

void Button::SetSelected(bool selected) {
    _selected = selected;
    Refresh(!IsLive());
}

void Button::Click() {
    if (IsLive() && IsInteractable()) Clicked.Raise();
}

void Button::OnPointerEnter() {
    _hovered = true;
}

void Button::OnPointerExit() {
    _hovered = false;
}

void Button::OnPointerDown(const PointerEvent&) {
    ++_presses;
}

void Button::OnPointerUp(const PointerEvent&) {
    // Presses are counted because several fingers may hold the button: with two down, lifting one
    // leaves it pressed. OnDisable clears the count, so a late release must not take it below 0.
    _presses = std::max(0, _presses - 1);
}

void Button::OnDisable() {
    _presses = 0;
    _hovered = false;
}

// The order sets the priority: a disabled button looks disabled even while it is held.
ButtonState Button::WantedState() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    if (_presses > 0) return ButtonState::Pressed;
    if (_selected) return ButtonState::Selected;
    return _hovered ? ButtonState::Highlighted : ButtonState::Normal;
}

void Button::Refresh(bool instant) {
    const ButtonState state = WantedState();
    // The new state is stored first, so handlers of StateChanged already see it in State().
    const bool changed = std::exchange(_state, state) != state;
    if (changed || instant) ShowState(state, instant);
    if (changed) StateChanged.Raise(state);
}

void Button::ShowState(ButtonState state, bool instant) {
    Graphic* graphic = target ? target.Get() : GetRect().GetGraphic();
    if (graphic) graphic->FadeTint(colors.Of(state), instant ? 0.0f : colors.fadeSeconds);
}

}  // namespace velkor
