/*
 * Counts the fingers that are down, so that several of them raise one Pressed and one Released
 * between them.
 */
#include "engine/canvas/controls/press_area.h"

namespace velkor {

void PressArea::OnPointerDown(const PointerEvent& event) {
    if (IsInteractable() && ++_presses == 1) Pressed.Raise(event);
}

void PressArea::OnPointerUp(const PointerEvent& event) {
    // The check for zero skips an up whose down was not counted, or was already released by
    // OnDisable.
    if (_presses > 0 && --_presses == 0) Released.Raise(event);
}

void PressArea::OnPointerClick(const PointerEvent& event) {
    if (IsInteractable()) Clicked.Raise(event);
}

void PressArea::OnDisable() {
    if (std::exchange(_presses, 0) > 0) Released.Raise({});
}

}  // namespace velkor
