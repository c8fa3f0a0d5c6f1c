#pragma once

#include <array>
#include <optional>
#include <utility>

#include "engine/math/bounds.h"
#include "engine/physics/shapes.h"

namespace velkor {

/// A convex polygon on the ground plane, in x and z, that holds every point at which a ray may hit a
/// triangle: the triangle a little grown, as the hit test's tolerance allows, or the bounds of a sliver,
/// whose hit test is too coarse to say more.
struct RayFootprint {
    std::array<Vector2, 4> corners;
    int count = 0;

    /// The grown triangle, whose weights at its corners are less than 0 or more than 1 by `tolerance`.
    static RayFootprint Of(const Triangle& triangle, const Bounds& bounds, float tolerance);
    static RayFootprint Rectangle(const Bounds& bounds);
    /// The triangle's own, shrunk by so many metres on every side; none when that leaves nothing, or when the
    /// triangle stands on its edge.
    static std::optional<RayFootprint> Inside(const Triangle& triangle, float inset);

    /// Whether a line parts the two with more than `margin` metres to spare.
    bool IsApart(const RayFootprint& other, float margin) const;
    /// The least and greatest x of its points whose z lies between these; the least above the greatest when
    /// there are none.
    std::pair<float, float> Across(float fromZ, float toZ) const;
};

/// A footprint made ready to be told apart from many rectangles: the axes across its edges, and how far along
/// each it reaches.
struct FootprintAxes {
    explicit FootprintAxes(const RayFootprint& footprint);

    /// Whether a line parts the footprint from the ground plane's rectangle of these bounds with more than
    /// `margin` metres to spare.
    bool IsApart(const Bounds& bounds, float margin) const;

private:
    Vector2 _least{Infinity, Infinity}, _most{-Infinity, -Infinity};
    std::array<Vector2, 4> _axes{};
    std::array<std::pair<float, float>, 4> _extents{};  ///< the least and the most along each axis
    int _count = 0;
};

/// The inside of a triangle's footprint, shrunk, as the half-planes of its three edges.
struct FootprintInterior {
    /// The ground plane's rectangle of some bounds, as the tests below take it.
    static Vector2 Middle(const Bounds& bounds) { return (bounds.min.Xz() + bounds.max.Xz()) * 0.5f; }
    static Vector2 HalfSize(const Bounds& bounds) { return (bounds.max.Xz() - bounds.min.Xz()) * 0.5f; }

    std::array<Vector2, 3> normals{};  ///< unit length, inwards
    std::array<float, 3> offsets{Infinity, Infinity, Infinity};

    /// Holds nothing.
    FootprintInterior() = default;
    FootprintInterior(const RayFootprint& triangle, float inset);

    /// Whether the ground plane's rectangle of these bounds lies inside; never for a NaN.
    bool Holds(const Bounds& bounds) const { return EdgeBeyond(bounds) < 0; }

    /// The edge, from the corner of the same number to the next, beyond which the ground plane's rectangle of
    /// these bounds reaches farthest: -1 when it lies inside, and 3 when it holds a NaN or nothing is inside.
    int EdgeBeyond(const Bounds& bounds) const { return EdgeBeyond(Middle(bounds), HalfSize(bounds)); }
    /// The same for the rectangle round `middle` that reaches `half` of its size either way.
    int EdgeBeyond(Vector2 middle, Vector2 half) const {
        int edge = -1;
        float farthest = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const Vector2 normal = normals[i];
            const float inside =
                Dot(normal, middle) - std::abs(normal.x) * half.x - std::abs(normal.y) * half.y - offsets[i];
            if (inside >= 0.0f) continue;
            if (!(inside > -Infinity)) return 3;  // a NaN, or an interior that holds nothing
            if (inside < farthest) {
                farthest = inside;
                edge = i;
            }
        }
        return edge;
    }
};

}  // namespace velkor
