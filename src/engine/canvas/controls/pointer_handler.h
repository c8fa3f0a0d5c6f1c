#pragma once

#include "engine/canvas/ui_component.h"

namespace velkor {

/// A finger or the mouse, which is finger 0. Positions are screen pixels.
struct PointerEvent {
    int finger = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  ///< since the last frame
};

/// A component that answers the pointer. An event goes to the object that was hit or, bubbling up, to the
/// nearest ancestor with a handler that takes it; every such handler on that object hears it.
class PointerHandler : public UIComponent {
public:
    /// Enter, exit, down, up and click.
    virtual bool TakesPresses() const { return true; }
    /// Asked when a press has moved far enough. An ancestor that takes the drag ends the press without a
    /// click.
    virtual bool TakesDrag(Vector2 /*direction*/) const { return false; }
    virtual bool TakesWheel() const { return false; }

    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    /// A press has begun on this object or anywhere below it, and has ended.
    virtual void OnDragPossible(const PointerEvent&) {}
    virtual void OnDragImpossible(const PointerEvent&) {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
    virtual void OnWheel(float /*notches*/) {}

    /// False when it, or a group above it, says so.
    bool IsInteractable() const;
    virtual void SetInteractable(bool interactable) { _interactable = interactable; }

protected:
    void OnCreate() override { GetRect().catchesPointer = true; }

private:
    bool _interactable = true;
};

}  // namespace velkor
