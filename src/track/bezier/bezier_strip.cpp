/*
 * Builds the indices that join neighbouring rows of a strip's vertices, two triangles to a cell.
 */
#include "track/bezier/bezier_strip.h"

namespace velkor {

std::optional<std::vector<int>> GenerateTriangles(int subdivisions, int vertexCount, bool connectEnds) {
    const int rowSize = subdivisions + 1;
    // Testing subdivisions first keeps -1 from causing a modulo by zero.
    if (subdivisions < 1 || vertexCount % rowSize != 0) return std::nullopt;

    std::vector<int> triangles;
    const int rows = vertexCount / rowSize;
    for (int row = 0; row < (connectEnds ? rows : rows - 1); ++row) {
        for (int column = 0; column < subdivisions; ++column) {
            const int near = row * rowSize + column;
            // With three rows and connected ends, row 2 wraps to (2 + 1) % 3 = 0.
            const int far = (row + 1) % rows * rowSize + column;
            triangles.insert(triangles.end(), {near, far, far + 1, near, far + 1, near + 1});
        }
    }
    return triangles;
}

}  // namespace velkor
