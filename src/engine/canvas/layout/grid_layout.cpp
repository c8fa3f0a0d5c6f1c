/*
 * Sizes and places equal cells by counting columns first and deriving the rows from them. Measure
 * reports the length wanted, and Arrange puts each item in its cell and shares out spare room by
 * the alignment. A flexible column count depends on the rectangle's width, so that must be settled
 * before heights are measured.
 */
#include "engine/canvas/layout/grid_layout.h"

#include <algorithm>

namespace velkor {
namespace {

/// Keeps a width that was computed to hold n cells from holding n - 1 after rounding.
constexpr float WidthTolerance = 0.01f;

int DivideRoundingUp(int count, int by) {
    return (count + by - 1) / by;
}

}  // namespace

void GridLayout::SetConstraint(Constraint constraint, int count) {
    Change(_constraint, constraint);
    // At least 1, as the count is used as a divisor.
    Change(_constraintCount, std::max(1, count));
}

int GridLayout::ItemCount() const {
    return static_cast<int>(std::ranges::distance(Items()));
}

int GridLayout::Columns() const {
    if (_constraint == Constraint::FixedColumnCount) return _constraintCount;
    if (_constraint == Constraint::FixedRowCount)
        return std::max(1, DivideRoundingUp(ItemCount(), _constraintCount));
    // n cells have only n - 1 gaps, so one spacing is added to the room: 320 holds three cells of
    // 100 with gaps of 10, as 330 / 110 = 3.
    const float pitch = std::max(1.0f, _cellSize.x + _spacing.x);
    return std::max(1, static_cast<int>((Room(UIAxis::Horizontal) + _spacing.x + WidthTolerance) / pitch));
}

int GridLayout::Lines(UIAxis axis) const {
    return axis == UIAxis::Horizontal ? Columns() : DivideRoundingUp(ItemCount(), Columns());
}

float GridLayout::CellLength(UIAxis axis) const {
    if (axis == UIAxis::Vertical || _cellSize.x > 0.0f) return Along(_cellSize, axis);
    // A span of cells of length 0 is the gaps alone: 320 less two gaps of 10 leaves three columns
    // 100 each.
    return (Room(axis) - Span(axis, Columns(), 0.0f)) / static_cast<float>(Columns());
}

float GridLayout::Span(UIAxis axis, int lines, float cell) const {
    // No lines must give 0, not minus one gap.
    return lines == 0 ? 0.0f
                      : static_cast<float>(lines) * (cell + Along(_spacing, axis)) - Along(_spacing, axis);
}

float GridLayout::Measure(UIAxis axis) {
    // A flexible grid asks for all its items in one row, since its column count follows from the
    // width it is given.
    const bool oneRow = axis == UIAxis::Horizontal && _constraint == Constraint::Flexible;
    return Span(axis, oneRow ? ItemCount() : Lines(axis), Along(_cellSize, axis)) + Padding().Total(axis);
}

void GridLayout::Arrange(UIAxis axis) {
    const int columns = Columns();
    const float cell = CellLength(axis);
    const float spare = Room(axis) - Span(axis, Lines(axis), cell);
    const float start = Padding().Leading(axis) + spare * LeadingShare(_align[static_cast<int>(axis)]);
    int index = 0;
    for (UIRect* item : Items()) {
        const int line = axis == UIAxis::Horizontal ? index % columns : index / columns;
        item->Place(axis, start + static_cast<float>(line) * (cell + Along(_spacing, axis)), cell);
        ++index;
    }
}

}  // namespace velkor
