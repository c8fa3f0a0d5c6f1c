#pragma once

#include <cmath>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace velkor {

/// A placement in the plane: where the two axes and the origin of one space lie in another.
struct Affine2 {
    Vector2 right{1.0f, 0.0f};
    Vector2 up{0.0f, 1.0f};
    Vector2 origin{0.0f, 0.0f};

    /// Scales, then turns counter-clockwise, then moves.
    static Affine2 From(Vector2 position, float degrees, Vector2 scale) {
        if (degrees == 0.0f) return {{scale.x, 0.0f}, {0.0f, scale.y}, position};
        const float radians = degrees * DegToRad;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return {Vector2{cosine, sine} * scale.x, Vector2{-sine, cosine} * scale.y, position};
    }

    Vector2 Direction(Vector2 v) const { return right * v.x + up * v.y; }
    Vector2 Point(Vector2 p) const { return Direction(p) + origin; }
    float Determinant() const { return right.x * up.y - right.y * up.x; }
    float MeanScale() const { return std::sqrt(std::abs(Determinant())); }

    /// A placement that is flattened to a line has no inverse; every point then maps to the origin.
    Vector2 InversePoint(Vector2 p) const {
        const float determinant = Determinant();
        if (determinant == 0.0f) return {0.0f, 0.0f};
        const Vector2 d = p - origin;
        return Vector2{d.x * up.y - d.y * up.x, d.y * right.x - d.x * right.y} / determinant;
    }

    /// The smallest upright rectangle around the placed one.
    Rect Bounds(const Rect& box) const {
        const Vector2 center = Point(box.Center());
        const float width = std::abs(right.x * box.width) + std::abs(up.x * box.height);
        const float height = std::abs(right.y * box.width) + std::abs(up.y * box.height);
        return {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
    }

    Affine2 operator*(const Affine2& inner) const {
        return {Direction(inner.right), Direction(inner.up), Point(inner.origin)};
    }
};

}  // namespace velkor
