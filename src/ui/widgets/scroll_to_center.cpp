/*
 * Centres an element by measuring it and the content in the view's own space, then turning the gap
 * between the two middles into a change of normalized position. The clamp to 0 and 1 stops it at
 * the ends of the content.
 */
#include "ui/widgets/scroll_to_center.h"

#include <algorithm>

namespace velkor {

void ScrollToCenter(ScrollView& view, UIRect& target) {
    target.RebuildLayout();
    const UIRect& window = view.GetRect();
    const UIAxis axis = view.ScrollAxis();
    const float distance =
        Along(window.LocalRect().Center(), axis) - Along(TransformBoundsTo(&target, window).Center(), axis);
    // With the target 300 past the middle and 1000 to scroll, `distance` is -300, so 0.2 becomes
    // 0.2 + 0.3 = 0.5.
    Vector2 position = view.NormalizedPosition();
    Along(position, axis) =
        std::clamp(Along(position, axis) - NormalizeScrollDistance(view, distance), 0.0f, 1.0f);
    view.SetNormalizedPosition(position);
}

float NormalizeScrollDistance(const ScrollView& view, float distance) {
    const UIRect& window = view.GetRect();
    const UIAxis axis = view.ScrollAxis();
    const float scrollable = Along(TransformBoundsTo(view.Content(), window).Size(), axis) -
                             Along(window.LocalRect().Size(), axis);
    return scrollable > 0.0f ? distance / scrollable : 0.0f;
}

Rect TransformBoundsTo(const UIRect* source, const UIRect& target) {
    if (!source) return {};
    Vector2 min{Infinity, Infinity};
    Vector2 max{-Infinity, -Infinity};
    // All four corners count, since a turned source can have its extremes at any of them.
    for (const Vector2 corner : source->WorldCorners()) {
        const Vector2 local = target.WorldToLocal(corner);
        min = Min(min, local);
        max = Max(max, local);
    }
    return Rect::FromMinMax(min, max);
}

}  // namespace velkor
