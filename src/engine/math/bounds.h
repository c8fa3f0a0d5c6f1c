#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace velkor {

struct Matrix4;

/// A half line.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward;  ///< unit length

    constexpr Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// The points p for which Dot(normal, p) + offset is 0.
struct Plane {
    Vector3 normal = Vector3::Up;  ///< unit length
    float offset = 0.0f;

    static Plane Through(Vector3 point, Vector3 normal) {
        normal = normal.Normalized();
        return {normal, -Dot(normal, point)};
    }

    /// Positive on the side that the normal points to.
    constexpr float SignedDistance(Vector3 point) const { return Dot(normal, point) + offset; }
    constexpr Vector3 ClosestPoint(Vector3 point) const { return point - normal * SignedDistance(point); }
    /// How far along the ray it meets the plane, from either side.
    std::optional<float> Intersect(const Ray& ray) const;
};

/// An axis-aligned box. Empty by default, so that it can grow round points.
struct Bounds {
    Vector3 min{Infinity, Infinity, Infinity};
    Vector3 max{-Infinity, -Infinity, -Infinity};

    static constexpr Bounds Around(Vector3 center, Vector3 extents) {
        return {center - extents, center + extents};
    }

    constexpr bool IsEmpty() const { return min.x > max.x; }
    constexpr Vector3 Center() const { return (min + max) * 0.5f; }
    constexpr Vector3 Size() const { return max - min; }
    /// Half the size.
    constexpr Vector3 Extents() const { return Size() * 0.5f; }
    constexpr Vector3 ClosestPoint(Vector3 point) const { return Max(min, Min(max, point)); }

    constexpr bool Contains(Vector3 point) const { return Intersects({point, point}); }
    /// False when either holds a NaN.
    constexpr bool Contains(const Bounds& other) const {
        return min.x <= other.min.x && min.y <= other.min.y && min.z <= other.min.z && max.x >= other.max.x &&
               max.y >= other.max.y && max.z >= other.max.z;
    }
    constexpr bool Intersects(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.z <= other.max.z && max.z >= other.min.z &&
               min.y <= other.max.y && max.y >= other.min.y;
    }

    constexpr void Include(Vector3 point) { Include(Bounds{point, point}); }
    constexpr void Include(const Bounds& other) {
        min = Min(min, other.min);
        max = Max(max, other.max);
    }
    constexpr Bounds Expanded(float margin) const {
        return {min - Vector3::One * margin, max + Vector3::One * margin};
    }
    /// The bounds of this box after an affine transformation.
    Bounds Transformed(const Matrix4& matrix) const;
    /// Maps the cube of edge 1 round the origin onto this box.
    Matrix4 GetMatrix() const;
    /// Maps this box onto the cube of edge 1 round the origin; a box flat on an axis has none.
    Matrix4 GetInverseMatrix() const;

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace velkor
