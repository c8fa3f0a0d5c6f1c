#pragma once

#include "engine/math/vector.h"

namespace velkor {

/// An axis-aligned rectangle; x and y are its lowest corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() * 0.5f; }
    constexpr bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
    /// The point at a fraction of the width and height.
    constexpr Vector2 PointAt(Vector2 fraction) const { return Min() + Scale(Size(), fraction); }

    /// The low edges are inside, the high edges are not.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    constexpr bool Overlaps(Rect other) const { return !Intersection(other).IsEmpty(); }
    constexpr Rect Intersection(Rect other) const {
        const Vector2 min = velkor::Max(Min(), other.Min());
        return FromMinMax(min, velkor::Max(min, velkor::Min(Max(), other.Max())));
    }
    constexpr Rect Expanded(float margin) const {
        return {x - margin, y - margin, width + 2.0f * margin, height + 2.0f * margin};
    }
    constexpr bool operator==(const Rect&) const = default;

    void Fields(auto& field) {
        field("x", x);
        field("y", y);
        field("width", width);
        field("height", height);
    }
};

}  // namespace velkor
