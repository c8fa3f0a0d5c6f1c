#pragma once

#include <optional>
#include <span>
#include <utility>

#include "track/bezier/cubic_bezier.h"

namespace velkor {

/// Points along a strip.
struct StripWaypoints {
    std::vector<std::pair<int, int>> ranges;  ///< for each segment, its first point and one past its last
    std::vector<Vector3> positions;
};

/// Joins rows of subdivisions + 1 vertices; nothing when the vertices are not whole rows.
std::optional<std::vector<int>> GenerateTriangles(int subdivisions, int vertexCount, bool connectEnds);

/// Cubic segments, end to end.
template <BezierCoordinate T>
class BezierStrip {
public:
    void AddSegment(T p0, T p1, T p2, T p3) { _segments.emplace_back(p0, p1, p2, p3); }

    std::span<const CubicBezierKD<T>> Segments() const { return _segments; }

    std::optional<CubicBezierKD<T>> TryGetAt(int index) const {
        if (index < 0 || index >= std::ssize(_segments)) return std::nullopt;
        return _segments[index];
    }

    /// Replaces the mesh. Returns the v that the row after the last would have.
    float GenerateMesh(int subdivisions, float density, const Matrix4& baseTransform, bool connectsEnds,
                       StripMesh& mesh, Vector4 uvScaleOffset) const {
        mesh = {};
        for (const auto& segment : _segments) {
            uvScaleOffset =
                segment.AppendToSegmentVertices(subdivisions, density, baseTransform, uvScaleOffset, mesh);
        }
        mesh.triangles = GenerateTriangles(subdivisions, std::ssize(mesh.positions), connectsEnds).value();
        return uvScaleOffset.w;
    }

    StripWaypoints GenerateWaypoints(float density) const {
        StripWaypoints waypoints;
        for (const auto& segment : _segments) {
            const int first = std::ssize(waypoints.positions);
            segment.AppendToSegmentWaypoints(density, waypoints.positions);
            waypoints.ranges.emplace_back(first, std::ssize(waypoints.positions));
        }
        return waypoints;
    }

private:
    std::vector<CubicBezierKD<T>> _segments;
};

}  // namespace velkor
