/*
 * Tells whether a handler may act: one disabled group at or above its rectangle overrules its own
 * setting.
 */
#include "engine/canvas/controls/pointer_handler.h"

#include "engine/canvas/ui_group.h"

namespace velkor {

bool PointerHandler::IsInteractable() const {
    for (const UIRect* rect = &GetRect(); rect; rect = rect->ParentRect()) {
        if (rect->Group() && !rect->Group()->interactable) return false;
    }
    return _interactable;
}

}  // namespace velkor
