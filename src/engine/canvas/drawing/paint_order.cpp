/*
 * Walks the rectangle tree depth first, handing each child a copy of its parent's entry, then
 * sorts by layer and, within one, by order of visit.
 */
#include "engine/canvas/drawing/paint_order.h"

#include <algorithm>

#include "engine/canvas/ui_group.h"

namespace velkor {

std::span<const PaintOrder::Entry> PaintOrder::Collect(UIRect& root) {
    _entries.clear();
    if (root.Owner().IsActive()) Visit(root, {.clip = root.WorldBounds()});
    // A stable sort would allocate.
    std::ranges::sort(_entries, {},
                      [](const Entry& entry) { return std::pair(entry.layer, entry.treeIndex); });
    return _entries;
}

void PaintOrder::Visit(UIRect& rect, Entry entry) {
    entry.rect = &rect;
    entry.toWorld = entry.toWorld * rect.LocalToParent();
    entry.layer = rect.sortLayer.value_or(entry.layer);
    // Rectangles that are not pushed leave the size as it was, so no two entries share an index.
    entry.treeIndex = _entries.size();
    if (const UIGroup* group = rect.Group(); group && group->IsEnabled()) {
        entry.alpha *= group->Alpha();
        entry.blocksPointer = entry.blocksPointer && group->blocksPointer;
    }
    // Pushed before the clip is narrowed, so a clipping rectangle cuts its descendants but not its
    // own graphic.
    if (rect.GetGraphic() || rect.catchesPointer) _entries.push_back(entry);
    if (rect.clipsChildren) {
        entry.clip = entry.clip.Intersection(entry.toWorld.Bounds(rect.LocalRect()));
        entry.clipFade = rect.clipFadeWidth * entry.toWorld.MeanScale();
    }
    for (UIRect* child : rect.ActiveChildren()) Visit(*child, entry);
}

}  // namespace velkor
