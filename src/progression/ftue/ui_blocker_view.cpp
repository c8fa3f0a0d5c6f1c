#include "progression/ftue/ui_blocker_view.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/world.h"

namespace velkor {

void UIBlockerView::OnPointerClick(const PointerEvent& event) {
    if (!_interactableArea || !_interactableArea->Owner().IsActiveInHierarchy() ||
        !_interactableArea->ContainsWorldPoint(event.position))
        return;
    if (behaviour == Behaviour::Capture) {
        if (_capturedOnClickEvent) _capturedOnClickEvent();
        return;
    }
    // What lies below is found first: the report may dismiss this blocker or change the screen.
    Canvas& canvas = Service<Canvas>();
    canvas.HitTest(event.position, _raycasts);
    Ref<UIRect> below;
    for (const Ref<UIRect>& hit : _raycasts) {
        if (&hit->Owner() != &Owner()) {
            below = hit;
            break;
        }
    }
    if (_capturedOnClickEvent) _capturedOnClickEvent();
    if (below) canvas.DeliverClick(*below, event);
}

}  // namespace velkor
