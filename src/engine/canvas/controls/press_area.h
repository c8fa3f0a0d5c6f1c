#pragma once

#include "engine/canvas/controls/pointer_handler.h"

namespace velkor {

/// Reports the pointer as it is, for pedals, steering pads and things that are dragged about.
class PressArea : public PointerHandler {
public:
    bool IsPressed() const { return _presses > 0; }

    bool TakesDrag(Vector2) const override { return Dragged.HasHandlers() && IsInteractable(); }
    bool TakesWheel() const override { return Wheeled.HasHandlers(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { Dragged.Raise(event); }
    void OnWheel(float notches) override { Wheeled.Raise(notches); }

    /// For the first finger down, and for the last one up. Hiding the area releases it.
    Event<const PointerEvent&> Pressed;
    Event<const PointerEvent&> Released;
    Event<const PointerEvent&> Clicked;
    Event<const PointerEvent&> Dragged;
    Event<float> Wheeled;

protected:
    void OnDisable() override;

private:
    int _presses = 0;
};

}  // namespace velkor
