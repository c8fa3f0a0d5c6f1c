/*
 * Reduces triangles to convex polygons on the ground plane and answers questions about them by
 * projecting corners onto edge normals. `Of` errs outwards and `Inside` inwards, so the one serves
 * to rule a hit out and the other to stay well within a triangle. `FootprintAxes` works out a
 * polygon's normals and extents once for many rectangle tests, and `FootprintInterior` turns a
 * triangle into three half-planes. In every `Vector2` here, y holds the world's z.
 */
#include "engine/physics/ray_footprint.h"

#include <algorithm>

namespace velkor {
namespace {

/// Of a triangle that covers less than this across any of its heights.
constexpr float SliverHeight = 0.05f;  // m

// The sign tells which way round the corners run: `Inside` drops it, `FootprintInterior` needs it.
float TwiceArea(Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, c - a);
}

}  // namespace

RayFootprint RayFootprint::Of(const Triangle& triangle, const Bounds& bounds, float tolerance) {
    const auto& [a, b, c] = triangle.corners;
    const float longest = std::max({Distance(a, b), Distance(b, c), Distance(c, a)});
    // The cross product's length is the longest side times the height over it, so this tests the
    // least height without dividing: 0.4 over a side of 10 m is 0.04 m, a sliver. It is measured
    // in space, so a broad wall passes even though its footprint is nearly a line.
    if (Cross(b - a, c - a).Length() < SliverHeight * longest) return Rectangle(bounds);

    // Moves each edge outwards by `tolerance` in its weight. The second corner gets the weight 1 +
    // 3t - t = 1 + 2t for b and -t for c, which leaves 1 - (1 + 2t) + t = -t for a.
    const Vector3 grow = (b - a + c - a) * tolerance;
    const float stretch = 1.0f + 3.0f * tolerance;
    return {{(a - grow).Xz(), (a + (b - a) * stretch - grow).Xz(), (a + (c - a) * stretch - grow).Xz()}, 3};
}

// The corners go round the border, since the other methods take neighbours in the array as the
// ends of an edge.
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
    // Sides of 3, 4 and 5 m give 12 / 12 = 1 m of radius, so an inset of 0.25 scales by 0.75, and
    // one of 1 m or more leaves nothing.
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
        // A gap along a unit axis never exceeds the true distance, so true also means that the
        // polygons are more than `margin` apart.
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

std::pair<float, float> RayFootprint::Across(float fromZ, float toZ) const {
    float least = Infinity, most = -Infinity;
    const auto take = [&](float x) {
        least = std::min(least, x);
        most = std::max(most, x);
    };
    // The polygon's points in the band are those of its edges', each of which crosses it in one piece.
    for (int i = 0; i < count; ++i) {
        const Vector2 from = corners[i], to = corners[(i + 1) % count];
        // Without this, the clamp below would take an end that lies outside the band. An edge that
        // touches the band's border still counts.
        if ((from.y < fromZ && to.y < fromZ) || (from.y > toZ && to.y > toZ)) continue;
        // A level edge would divide by zero below, and lies in the band whole.
        if (from.y == to.y) {
            take(from.x);
            take(to.x);
            continue;
        }
        const auto xAt = [&](float z) {
            // Clamping stops at the edge's end where the band reaches past it: from (0, 0) to (4,
            // 2), a band of 1 to 5 takes x = 2 and x = 4.
            const float along = Clamp((z - from.y) / (to.y - from.y), 0.0f, 1.0f);
            return from.x + (to.x - from.x) * along;
        };
        take(xAt(fromZ));
        take(xAt(toZ));
    }
    return {least, most};
}

FootprintAxes::FootprintAxes(const RayFootprint& footprint) {
    for (int i = 0; i < footprint.count; ++i) {
        _least = Min(_least, footprint.corners[i]);
        _most = Max(_most, footprint.corners[i]);
        const Vector2 edge = footprint.corners[(i + 1) % footprint.count] - footprint.corners[i];
        const float length = edge.Length();
        if (length <= 0.0f) continue;
        const Vector2 axis{-edge.y / length, edge.x / length};
        float least = Infinity, most = -Infinity;
        for (int j = 0; j < footprint.count; ++j) {
            least = std::min(least, Dot(footprint.corners[j], axis));
            most = std::max(most, Dot(footprint.corners[j], axis));
        }
        _axes[_count] = axis;
        _extents[_count++] = {least, most};
    }
}

bool FootprintAxes::IsApart(const Bounds& bounds, float margin) const {
    // The rectangle's own two axes come first, being the cheapest; the loop then tries those of
    // the footprint's edges.
    if (_least.x - bounds.max.x > margin || bounds.min.x - _most.x > margin ||
        _least.y - bounds.max.z > margin || bounds.min.z - _most.y > margin)
        return true;
    const Vector2 middle = (bounds.min.Xz() + bounds.max.Xz()) * 0.5f;
    const Vector2 half = (bounds.max.Xz() - bounds.min.Xz()) * 0.5f;
    for (int i = 0; i < _count; ++i) {
        const Vector2 axis = _axes[i];
        const float centre = Dot(middle, axis);
        // The rectangle's half-width along the axis: for an axis of (0.6, 0.8) and halves of 2 and
        // 1 m, 1.2 + 0.8 = 2 m.
        const float reach = std::abs(axis.x) * half.x + std::abs(axis.y) * half.y;
        if (_extents[i].first - (centre + reach) > margin || (centre - reach) - _extents[i].second > margin)
            return true;
    }
    return false;
}

// Reads three corners, so the footprint must be a triangle's. An edge without length leaves NaNs
// here, which `EdgeBeyond` answers with 3, as for an interior that holds nothing.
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
