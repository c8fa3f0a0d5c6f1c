#pragma once

#include "engine/canvas/layout/ui_layout.h"

namespace velkor {

/// Puts the children in equal cells, row by row from the top left.
class GridLayout : public UILayout {
public:
    /// Flexible takes as many columns as the width holds.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    /// With a fixed column count, a cell width of 0 shares out the rectangle's width.
    Vector2 CellSize() const { return _cellSize; }
    Vector2 Spacing() const { return _spacing; }
    Constraint GetConstraint() const { return _constraint; }
    int ConstraintCount() const { return _constraintCount; }
    void SetCellSize(Vector2 size) { Change(_cellSize, size); }
    void SetSpacing(Vector2 spacing) { Change(_spacing, spacing); }
    void SetConstraint(Constraint constraint, int count);
    void SetAlignment(UIAxis axis, Align align) { Change(_align[static_cast<int>(axis)], align); }

    float Measure(UIAxis axis) override;
    void Arrange(UIAxis axis) override;

private:
    int ItemCount() const;
    int Columns() const;
    int Lines(UIAxis axis) const;
    float CellLength(UIAxis axis) const;
    float Span(UIAxis axis, int lines, float cell) const;

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 1;
    std::array<Align, 2> _align{Align::Center, Align::Start};
};

}  // namespace velkor
