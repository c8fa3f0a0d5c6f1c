/*
 * Sizes and places one rectangle to bound a set of world points, which come from other rectangles
 * or from the caller. The former are measured again on each update, the latter once.
 */
#include "ui/framework/ftue_highlight_area.h"

#include <algorithm>
#include <limits>

namespace velkor {

void FTUEHighlightArea::Setup() {
    _fitting = true;
    Fit();
}

void FTUEHighlightArea::OnUpdate() {
    if (_fitting) Fit();
}

void FTUEHighlightArea::Fit() {
    std::vector<Vector2> corners;
    for (const Ref<UIRect>& rect : _aggregateRects) {
        if (!rect) continue;
        const auto four = rect->WorldCorners();
        corners.insert(corners.end(), four.begin(), four.end());
    }
    FitAround(corners);
}

void FTUEHighlightArea::Setup(std::span<const Vector2> corners) {
    _fitting = false;
    FitAround(corners);
}

void FTUEHighlightArea::FitAround(std::span<const Vector2> corners) {
    // Without corners, as when each reference is empty, the area stays as it was.
    if (corners.empty()) return;
    UIRect& area = *_areaRect;
    UIRect* parent = area.ParentRect();
    // In the parent's units, so that the area keeps covering them while the parent scales in or moves.
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The bounds start inverted, so that the first corner replaces both.
    Vector2 max = -min;
    for (const Vector2 corner : corners) {
        const Vector2 local = parent ? parent->WorldToLocal(corner) : corner;
        min = Min(min, local), max = Max(max, local);
    }
    area.SetFloating(true);
    area.Pin({0.5f, 0.5f});
    area.SetSize(max - min);
    // Local corners (10, 20) and (50, 40) give the size (40, 20) and the centre (30, 30), which is
    // turned back into a world position here.
    area.SetWorldPosition(parent ? parent->LocalToWorld().Point((min + max) * 0.5f) : (min + max) * 0.5f);
}

}  // namespace velkor
