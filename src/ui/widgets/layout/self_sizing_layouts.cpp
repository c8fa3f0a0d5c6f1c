/*
 * Fits grid cells and row padding to the space on hand. The grid works out its cells at the start
 * and again at each resize: a fixed count settles one side and the aspect ratio the other, while a
 * flexible grid shares out both.
 */
#include "ui/widgets/layout/self_sizing_layouts.h"

#include <algorithm>
#include <cmath>

namespace velkor {

void BetterGridLayout::OnStart() {
    _resized = GetRect().Resized.Subscribe([this] { CalculateCellSize(); });
    GetRect().RebuildLayout();
    CalculateCellSize();
}

void BetterGridLayout::CalculateCellSize() {
    switch (GetConstraint()) {
        case Constraint::Flexible:
            DoExpandHeight();
            DoExpandWidth();
            return;
        case Constraint::FixedRowCount:
            _constraints.rows = ConstraintCount();
            DoExpandHeight();
            // Uses the height that DoExpandHeight has just stored: 100 at a ratio of 1.5 gives a
            // width of 150.
            return SetCellSize({_constraints.aspectRatio * CellSize().y, CellSize().y});
        case Constraint::FixedColumnCount:
            _constraints.columns = ConstraintCount();
            DoExpandWidth();
            return SetCellSize({CellSize().x, _constraints.aspectRatio * CellSize().x});
    }
}

void BetterGridLayout::DoExpandHeight() {
    _constraints.rows = std::max(1, _constraints.rows);
    SetCellSize({CellSize().x, ShareOut(UIAxis::Vertical, _constraints.rows)});
}

void BetterGridLayout::DoExpandWidth() {
    _constraints.columns = std::max(1, _constraints.columns);
    SetCellSize({ShareOut(UIAxis::Horizontal, _constraints.columns), CellSize().y});
}

// Gaps are one fewer than cells: 320 of room, 3 cells and a spacing of 10 give (320 - 20) / 3 =
// 100.
float BetterGridLayout::ShareOut(UIAxis axis, int cells) const {
    const auto count = static_cast<float>(cells);
    return (Room(axis) - std::max(0.0f, Along(Spacing(), axis) * (count - 1.0f))) / count;
}

void AutoPaddingHorizontalLayout::Initialize() {
    auto items = Items();
    if (items.empty()) return;
    const auto centre = [this](UIRect& element, float& padding) {
        const float room =
            std::trunc((_viewPort->Width() - element.PreferredLength(UIAxis::Horizontal)) * 0.5f);
        // An element as wide as the viewport, or wider, leaves the padding as it was.
        if (room > 0.0f) padding = room;
    };
    Insets padding = Padding();
    if (centralizeFirstChild) centre(*items.front(), padding.left);
    if (centralizeLastChild) centre(*items.back(), padding.right);
    SetPadding(padding);
}

}  // namespace velkor
