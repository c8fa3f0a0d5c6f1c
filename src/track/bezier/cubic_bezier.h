#pragma once

#include <concepts>
#include <vector>

#include "engine/math/matrix.h"

namespace velkor {

/// A control point: any number of channels that blend linearly, and the frames that they describe.
template <class T>
concept BezierCoordinate = requires(const T point, float factor) {
    { point + point } -> std::same_as<T>;
    { point - point } -> std::same_as<T>;
    { point* factor } -> std::same_as<T>;
    { point.WorldPoint() } -> std::same_as<Vector3>;
    { point.EuclideanDistance(point) } -> std::same_as<float>;
    { point.BezierToWorldCanon(point) } -> std::same_as<Matrix4>;
    { point.BezierToWorldCustom(point) } -> std::same_as<Matrix4>;
};

/// Rows of vertices across a curve.
struct StripMesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;

    /// Adds subdivisions + 1 vertices from x = -1 to 1 of the shaped frame. Before its scale (x) and offset
    /// (z), u is 0.5 plus the distance from the canonical frame's origin, so that strips of any width
    /// line up; v is w.
    void AppendRow(int subdivisions, const Matrix4& canonical, const Matrix4& shaped, Vector4 uvScaleOffset);
};

/// One cubic Bezier segment.
template <BezierCoordinate T>
struct CubicBezierKD {
    T p0{};
    T p1{};
    T p2{};
    T p3{};
    float approxLength = 0.0f;  ///< m; call UpdateLength after moving a point

    CubicBezierKD() = default;
    CubicBezierKD(T newP0, T newP1, T newP2, T newP3) : p0(newP0), p1(newP1), p2(newP2), p3(newP3) {
        UpdateLength(8);
    }

    T GetPoint(float t) const {
        const float a = 1.0f - t;
        return p0 * (a * (a * a)) + p1 * (a * a * 3.0f * t) + p2 * (t * t * (a * 3.0f)) + p3 * (t * t * t);
    }

    /// The derivative of every channel.
    T GetTangent(float t) const {
        const float a = 1.0f - t;
        return (p1 - p0) * (a * a * 3.0f) + (p2 - p1) * (a * 6.0f * t) + (p3 - p2) * (t * t * 3.0f);
    }

    Matrix4 BezierToWorldSpaceCanon(float t) const { return GetPoint(t).BezierToWorldCanon(GetTangent(t)); }
    Matrix4 BezierToWorldSpaceCustom(float t) const { return GetPoint(t).BezierToWorldCustom(GetTangent(t)); }

    /// The last chord spans two steps. Row counts follow from this length, so a finer one would change
    /// meshes.
    void UpdateLength(int iterations) {
        approxLength = 0.0f;
        T previous = p0;
        for (int i = 1; i <= iterations - 2; ++i) {
            const T point = GetPoint(i * (1.0f / iterations));
            approxLength += point.EuclideanDistance(previous);
            previous = point;
        }
        approxLength += p3.EuclideanDistance(previous);
    }

    /// The number of steps at so many to the metre; at least one.
    int SubdivisionsByDensity(float density) const { return std::max(1, RoundToInt(approxLength * density)); }

    /// The end of the segment is left to the next one, here and in the rows.
    void AppendSegmentWaypoints(int steps, std::vector<Vector3>& positions) const {
        for (int i = 0; i < steps; ++i)
            positions.push_back(BezierToWorldSpaceCanon(1.0f / steps * i).Translation());
    }

    void AppendToSegmentWaypoints(float density, std::vector<Vector3>& positions) const {
        AppendSegmentWaypoints(SubdivisionsByDensity(density), positions);
    }

    /// Returns the scale and offset with which the next segment goes on counting rows.
    Vector4 AppendSegmentVertices(int subdivisions, int steps, const Matrix4& baseTransform,
                                  Vector4 uvScaleOffset, StripMesh& mesh) const {
        for (int i = 0; i < steps; ++i) {
            const float t = 1.0f / steps * i;
            mesh.AppendRow(subdivisions, BezierToWorldSpaceCanon(t) * baseTransform,
                           BezierToWorldSpaceCustom(t) * baseTransform, uvScaleOffset);
            uvScaleOffset.w += 1.0f;
        }
        return uvScaleOffset;
    }

    Vector4 AppendToSegmentVertices(int subdivisions, float density, const Matrix4& baseTransform,
                                    Vector4 uvScaleOffset, StripMesh& mesh) const {
        return AppendSegmentVertices(subdivisions, SubdivisionsByDensity(density), baseTransform,
                                     uvScaleOffset, mesh);
    }

    /// Returns how many properties it wrote.
    int GetShaderProperties(auto& properties) const { return p0.GetShaderProperties(p1, p2, p3, properties); }
};

}  // namespace velkor
