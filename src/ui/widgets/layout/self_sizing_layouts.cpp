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
            return SetCellSize({ShareOut(UIAxis::Horizontal, _constraints.columns),
                                ShareOut(UIAxis::Vertical, _constraints.rows)});
        case Constraint::FixedRowCount:
            return SetCellSize(Vector2{_constraints.aspectRatio, 1.0f} *
                               ShareOut(UIAxis::Vertical, ConstraintCount()));
        case Constraint::FixedColumnCount:
            return SetCellSize(Vector2{1.0f, _constraints.aspectRatio} *
                               ShareOut(UIAxis::Horizontal, ConstraintCount()));
    }
}

float BetterGridLayout::ShareOut(UIAxis axis, int cells) const {
    const auto count = static_cast<float>(std::max(1, cells));
    return (Room(axis) - std::max(0.0f, Along(Spacing(), axis) * (count - 1.0f))) / count;
}

void AutoPaddingHorizontalLayout::Initialize() {
    auto items = Items();
    if (items.empty()) return;
    const auto centre = [this](UIRect& element, float& padding) {
        const float room =
            std::trunc((_viewPort->Width() - element.PreferredLength(UIAxis::Horizontal)) * 0.5f);
        if (room > 0.0f) padding = room;
    };
    Insets padding = Padding();
    if (centralizeFirstChild) centre(*items.front(), padding.left);
    if (centralizeLastChild) centre(*items.back(), padding.right);
    SetPadding(padding);
}

}  // namespace velkor
