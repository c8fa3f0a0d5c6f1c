#include "engine/physics/occupancy_grid.h"

#include <algorithm>

#include "engine/math/scalar.h"

namespace velkor {
namespace {

/// How many cells a clear space may reach beyond those of its bounds on each side.
constexpr int ClearReach = 32;
constexpr std::uint8_t Unmarked = ClearReach + 1;
/// Far more than rounding can move a point's cell, in metres as long as the grid is under 100 km across.
constexpr float ClearMargin = 0.01f;  // m
constexpr float Beyond = 1e6f;        // m

}  // namespace

OccupancyGrid::OccupancyGrid(const Bounds& bounds, float cellSize)
    : _origin(bounds.min), _cellsPerMetre(1.0f / cellSize) {
    const Vector3 size = bounds.Size();
    _columns = FloorToInt(size.x * _cellsPerMetre) + 1;
    _rows = FloorToInt(size.z * _cellsPerMetre) + 1;
    _clearances.assign(static_cast<std::size_t>(_columns) * _rows, Unmarked);
}

OccupancyGrid::Cell OccupancyGrid::CellAt(Vector3 point) const {
    const Vector3 cells = (point - _origin) * _cellsPerMetre;
    return {static_cast<int>(Clamp(cells.x, 0.0f, _columns - 1)),
            static_cast<int>(Clamp(cells.z, 0.0f, _rows - 1))};
}

Bounds OccupancyGrid::CellBounds(Cell cell) const {
    const float size = 1.0f / _cellsPerMetre;
    const Vector3 corner = _origin + Vector3{cell.column * size, 0.0f, cell.row * size};
    const auto beyond = [](bool isBorder) { return isBorder ? Beyond : 0.0f; };
    return {{corner.x - beyond(cell.column == 0), -Infinity, corner.z - beyond(cell.row == 0)},
            {corner.x + size + beyond(cell.column == _columns - 1), Infinity,
             corner.z + size + beyond(cell.row == _rows - 1)}};
}

void OccupancyGrid::Mark(const Bounds& bounds) {
    const Cell first = CellAt(bounds.min);
    const Cell last = CellAt(bounds.max);
    for (int row = first.row; row <= last.row; ++row) {
        for (int column = first.column; column <= last.column; ++column) Mark(Cell{column, row});
    }
}

void OccupancyGrid::Mark(Cell cell) {
    Clearance(cell) = 0;
}

void OccupancyGrid::FindClearances() {
    // One sweep carries the distances down and to the right, the other back up and to the left: each row
    // takes them from the row before it, and then along itself.
    const auto sweep = [&](int from, int to, int step) {
        for (int row = from; row != to; row += step) {
            std::uint8_t* cells = &_clearances[static_cast<std::size_t>(row) * _columns];
            if (row != from) {
                const std::uint8_t* before = cells - step * static_cast<std::ptrdiff_t>(_columns);
                const auto take = [&](int column, int left, int right) {
                    const int nearest = std::min({before[left], before[column], before[right]}) + 1;
                    cells[column] = static_cast<std::uint8_t>(std::min<int>(cells[column], nearest));
                };
                take(0, 0, std::min(1, _columns - 1));
                // Apart from the first and the last, in a loop that the compiler can do many cells at a time.
                for (int column = 1; column + 1 < _columns; ++column) take(column, column - 1, column + 1);
                if (_columns > 1) take(_columns - 1, _columns - 2, _columns - 1);
            }
            if (step > 0) {
                for (int column = 1; column < _columns; ++column)
                    cells[column] =
                        static_cast<std::uint8_t>(std::min<int>(cells[column], cells[column - 1] + 1));
            } else {
                for (int column = _columns - 2; column >= 0; --column)
                    cells[column] =
                        static_cast<std::uint8_t>(std::min<int>(cells[column], cells[column + 1] + 1));
            }
        }
    };
    sweep(0, _rows, 1);
    sweep(_rows - 1, -1, -1);
}

Bounds OccupancyGrid::ClearSpace(const Bounds& bounds) const {
    Cell first = CellAt(bounds.min);
    Cell last = CellAt(bounds.max);
    int clearance = Unmarked;
    for (int row = first.row; row <= last.row; ++row) {
        for (int column = first.column; column <= last.column; ++column) {
            clearance =
                std::min<int>(clearance, _clearances[static_cast<std::size_t>(row) * _columns + column]);
        }
    }
    if (clearance == 0) return {};

    // Every cell within one less than the clearance of a cell is unmarked.
    const int reach = clearance - 1;
    first = {std::max(first.column - reach, 0), std::max(first.row - reach, 0)};
    last = {std::min(last.column + reach, _columns - 1), std::min(last.row + reach, _rows - 1)};
    // The outermost cells also hold everything beyond the grid.
    const float size = 1.0f / _cellsPerMetre;
    const auto from = [&](int cell, float origin) {
        return cell == 0 ? -Infinity : origin + cell * size + ClearMargin;
    };
    const auto to = [&](int cell, int cells, float origin) {
        return cell == cells - 1 ? Infinity : origin + (cell + 1) * size - ClearMargin;
    };
    return {{from(first.column, _origin.x), -Infinity, from(first.row, _origin.z)},
            {to(last.column, _columns, _origin.x), Infinity, to(last.row, _rows, _origin.z)}};
}

}  // namespace velkor
