/*
 * Turns a row of points into a ribbon of triangles with soft edges. SetPoints stores the points
 * without repeats and marks the mesh dirty; BuildMesh then lays four vertices across the line at
 * each point, along the offset from MitreAt, and joins neighbouring rows by three bands. The two
 * outer bands fade from full coverage to none.
 */
#include "engine/canvas/graphics/ui_line.h"

#include <algorithm>
#include <array>

namespace velkor {
namespace {

/// Keeps the point of a hairpin within twice the line's thickness.
constexpr float LongestMitre = 2.0f;

Vector2 LeftOf(Vector2 direction) {
    return {-direction.y, direction.x};
}

}  // namespace

void UILine::SetPoints(std::span<const Vector2> points, bool closed) {
    _points.assign(points.begin(), points.end());
    // Equal neighbours would leave a segment of zero length, which has no direction for MitreAt to
    // normalise.
    _points.erase(std::unique(_points.begin(), _points.end()), _points.end());
    if (closed && _points.size() > 1 && _points.front() == _points.back()) _points.pop_back();
    _closed = closed;
    MarkMeshDirty();
}

Vector2 UILine::MitreAt(size_t index) const {
    const size_t count = _points.size();
    const Vector2 in = (_points[index] - _points[(index + count - 1) % count]).Normalized();
    const Vector2 out = (_points[(index + 1) % count] - _points[index]).Normalized();
    if (!_closed && index == 0) return LeftOf(out);
    if (!_closed && index == count - 1) return LeftOf(in);
    const Vector2 along = (in + out).Normalized();
    // Dividing by the cosine of half the turn keeps the thickness even through a bend: a right
    // angle gives 1 / 0.707, a length of 1.41.
    return LeftOf(along) / std::max(Dot(along, out), 1.0f / LongestMitre);
}

void UILine::BuildMesh(UIMesh& mesh) {
    if (_points.size() < 2) return;
    const float rim = 0.5f / mesh.pixelsPerUnit;
    const float outer = _thickness * 0.5f + rim;
    const float inner = std::max(0.0f, _thickness * 0.5f - rim);
    // Thickness 4 at one pixel per unit gives 2.5, 1.5, -1.5 and -2.5.
    const std::array across{outer, inner, -inner, -outer};
    constexpr uint32_t Stride = 4;
    const size_t joins = _closed ? _points.size() : _points.size() - 1;
    mesh.Reserve(Stride * _points.size(), joins * (Stride - 1) * 6);

    for (size_t i = 0; i < _points.size(); ++i) {
        const Vector2 mitre = MitreAt(i);
        for (const float distance : across) {
            mesh.vertices.push_back({.position = _points[i] + mitre * distance,
                                     .color = GetColor(),
                                     .coverage = std::abs(distance) == outer ? 0.0f : 1.0f});
        }
    }
    const uint32_t total = mesh.NextIndex();
    // Rows are counted from index 0, so the mesh must arrive empty. An open line skips the last
    // row, which has no successor.
    for (uint32_t from = 0; from < (_closed ? total : total - Stride); from += Stride) {
        const uint32_t to = (from + Stride) % total;
        for (uint32_t band = 0; band + 1 < Stride; ++band) {
            mesh.AddTriangle(from + band, to + band, to + band + 1);
            mesh.AddTriangle(to + band + 1, from + band + 1, from + band);
        }
    }
}

}  // namespace velkor
