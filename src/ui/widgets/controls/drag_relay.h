#pragma once

#include "engine/canvas/controls/pointer_handler.h"

namespace velkor {

/// Hands on the drags that begin on its object, for a control that lies over another which should move by
/// them: a banner over a scrolling strip. Presses go to whatever else takes them.
class DragRelay final : public PointerHandler {
public:
    bool TakesPresses() const override { return false; }
    bool TakesDrag(Vector2) const override { return Began.HasHandlers() && IsInteractable(); }
    void OnDragBegin(const PointerEvent& event) override { Began(event); }
    void OnDrag(const PointerEvent& event) override { Dragged(event); }
    void OnDragEnd(const PointerEvent& event) override { Ended(event); }

    Event<const PointerEvent&> Began, Dragged, Ended;
};

}  // namespace velkor
