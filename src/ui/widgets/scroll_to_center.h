#pragma once

#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/ui_rect.h"

namespace velkor {

/// Brings a part of the content as near to the middle of the view as the content's ends allow.
void ScrollToCenter(ScrollView& view, UIRect& target);

/// A distance along the view's axis, in the view's units, as a share of how far its content can scroll:
/// what it adds to the normalized position. Nothing when the content cannot scroll.
float NormalizeScrollDistance(const ScrollView& view, float distance);

/// The box round the four corners of `source`, in the local space of `target`; an empty box at the
/// origin when there is no source.
Rect TransformBoundsTo(const UIRect* source, const UIRect& target);

}  // namespace velkor
