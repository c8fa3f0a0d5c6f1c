#pragma once

#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/ui_rect.h"

namespace velkor {

/// Brings a part of the content as near to the middle of the view as the content's ends allow.
inline void ScrollToCenter(ScrollView& view, UIRect& target) {
    target.RebuildLayout();
    UIRect& window = view.GetRect();
    const Vector2 miss = window.WorldToLocal(target.WorldCenter()) - window.LocalRect().Center();
    const float along = view.ScrollAxis() == UIAxis::Horizontal ? miss.x : -miss.y;
    view.StopMovement();
    view.SetOffset(std::clamp(view.Offset() + along, 0.0f, view.MaxOffset()));
}

}  // namespace velkor
