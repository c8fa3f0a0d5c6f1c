#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/bounds.h"

namespace velkor {

/// A fine grid over the ground plane that knows, for each cell, how many cells away the nearest one is in
/// which something may be. It tells where there is nothing, whatever the height.
class OccupancyGrid {
public:
    struct Cell {
        int column = 0;
        int row = 0;
    };

    OccupancyGrid() = default;
    /// Over these bounds, in square cells of this size, all clear.
    OccupancyGrid(const Bounds& bounds, float cellSize);

    /// The cell of a point, or the nearest cell to it. Cells grow with the point.
    Cell CellAt(Vector3 point) const;
    /// The ground plane's rectangle of the points in a cell, unbounded up and down. Those on the grid's
    /// borders reach far beyond it.
    Bounds CellBounds(Cell cell) const;

    /// Marks the cells that hold a point of these bounds.
    void Mark(const Bounds& bounds);
    void Mark(Cell cell);
    /// Once every cell that must be has been marked.
    void FindClearances();

    /// A box round these bounds, unbounded up and down, whose points all lie in unmarked cells, and which
    /// reaches a few cells beyond the bounds' own where those are unmarked too; empty when they are not. Its
    /// borders keep clear of the cells', so that rounding cannot carry a point inside it to a cell beyond.
    Bounds ClearSpace(const Bounds& bounds) const;

private:
    std::uint8_t& Clearance(Cell cell) {
        return _clearances[static_cast<std::size_t>(cell.row) * _columns + cell.column];
    }

    Vector3 _origin;
    float _cellsPerMetre = 1.0f;
    int _columns = 0;
    int _rows = 0;
    /// Of each cell, row by row: how many cells away the nearest marked one is, counting diagonal steps as
    /// one; 0 for a marked cell.
    std::vector<std::uint8_t> _clearances;
};

}  // namespace velkor
