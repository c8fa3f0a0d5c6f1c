#include "engine/physics/ray_footprint.h"

#include <algorithm>

namespace velkor {
namespace {

/// Of a triangle that covers less than this across any of its heights.
constexpr float SliverHeight = 0.05f;  // m

float TwiceArea(Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, c - a);
}

}  // namespace

RayFootprint RayFootprint::Of(const Triangle& triangle, const Bounds& bounds, float tolerance) {
    const auto& [a, b, c] = triangle.corners;
    const float longest = std::max({Distance(a, b), Distance(b, c), Distance(c, a)});
    if (Cross(b - a, c - a).Length() < SliverHeight * longest) return Rectangle(bounds);

    const Vector3 grow = (b - a + c - a) * tolerance;
    const float stretch = 1.0f + 3.0f * tolerance;
    return {{(a - grow).Xz(), (a + (b - a) * stretch - grow).Xz(), (a + (c - a) * stretch - grow).Xz()}, 3};
}

RayFootprint RayFootprint::Rectangle(const Bounds& bounds) {
    return {{bounds.min.Xz(), Vector2{bounds.max.x, bounds.min.z}, bounds.max.Xz(),
             Vector2{bounds.min.x, bounds.max.z}},
            4};
}

std::optional<RayFootprint> RayFootprint::Inside(const Triangle& triangle, float inset) {
    const Vector2 a = triangle.corners[0].Xz(), b = triangle.corners[1].Xz(), c = triangle.corners[2].Xz();
    const float ab = Distance(a, b), bc = Distance(b, c), ca = Distance(c, a);
    const float perimeter = ab + bc + ca;
    const float twiceArea = std::abs(TwiceArea(a, b, c));
    if (perimeter <= 0.0f || twiceArea < SliverHeight * std::max({ab, bc, ca})) return std::nullopt;

    // Every edge lies as far from the centre of the inscribed circle, so scaling round it moves them alike.
    const float radius = twiceArea / perimeter;
    if (radius <= inset) return std::nullopt;
    const Vector2 centre = (a * bc + b * ca + c * ab) / perimeter;
    const float scale = (radius - inset) / radius;
    return RayFootprint{
        {centre + (a - centre) * scale, centre + (b - centre) * scale, centre + (c - centre) * scale}, 3};
}

bool RayFootprint::IsApart(const RayFootprint& other, float margin) const {
    const auto isParting = [&](Vector2 edge) {
        const float length = edge.Length();
        if (length <= 0.0f) return false;
        const Vector2 axis{-edge.y / length, edge.x / length};
        const auto extent = [&](const RayFootprint& shape) {
            float least = Infinity, most = -Infinity;
            for (int i = 0; i < shape.count; ++i) {
                least = std::min(least, Dot(shape.corners[i], axis));
                most = std::max(most, Dot(shape.corners[i], axis));
            }
            return std::pair(least, most);
        };
        const auto [ownLeast, ownMost] = extent(*this);
        const auto [otherLeast, otherMost] = extent(other);
        return otherLeast - ownMost > margin || ownLeast - otherMost > margin;
    };
    // For two convex polygons the edges' normals are all the axes there are to try.
    for (const RayFootprint* shape : {this, &other}) {
        for (int i = 0; i < shape->count; ++i) {
            if (isParting(shape->corners[(i + 1) % shape->count] - shape->corners[i])) return true;
        }
    }
    return false;
}

bool RayFootprint::IsApart(const Bounds& bounds, float margin) const {
    const Vector2 middle = (bounds.min.Xz() + bounds.max.Xz()) * 0.5f;
    const Vector2 half = (bounds.max.Xz() - bounds.min.Xz()) * 0.5f;
    Vector2 least{Infinity, Infinity}, most{-Infinity, -Infinity};
    for (int i = 0; i < count; ++i) {
        least = Min(least, corners[i] - middle);
        most = Max(most, corners[i] - middle);
    }
    if (least.x - half.x > margin || -half.x - most.x > margin || least.y - half.y > margin ||
        -half.y - most.y > margin)
        return true;
    for (int i = 0; i < count; ++i) {
        const Vector2 edge = corners[(i + 1) % count] - corners[i];
        const float length = edge.Length();
        if (length <= 0.0f) continue;
        const Vector2 axis{-edge.y / length, edge.x / length};
        float ownLeast = Infinity, ownMost = -Infinity;
        for (int j = 0; j < count; ++j) {
            ownLeast = std::min(ownLeast, Dot(corners[j] - middle, axis));
            ownMost = std::max(ownMost, Dot(corners[j] - middle, axis));
        }
        const float reach = std::abs(axis.x) * half.x + std::abs(axis.y) * half.y;
        if (ownLeast - reach > margin || -reach - ownMost > margin) return true;
    }
    return false;
}

FootprintInterior::FootprintInterior(const RayFootprint& triangle, float inset) {
    const auto& corners = triangle.corners;
    const float turn = TwiceArea(corners[0], corners[1], corners[2]) > 0.0f ? 1.0f : -1.0f;
    for (int i = 0; i < 3; ++i) {
        const Vector2 edge = corners[(i + 1) % 3] - corners[i];
        normals[i] = Vector2{-edge.y, edge.x} * (turn / edge.Length());
        offsets[i] = Dot(normals[i], corners[i]) + inset;
    }
}

}  // namespace velkor
