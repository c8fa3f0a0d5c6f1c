#include "engine/physics/box_space.h"

#include <array>
#include <utility>

namespace velkor::BoxSpace {
namespace {

constexpr Vector3 BoxAxes[] = {Vector3::Right, Vector3::Up, Vector3::Forward};

/// The cross product of edges nearer to parallel than this is mostly rounding noise.
constexpr float MinAxisLengthSquared = 1e-6f;

/// Where along an axis the box's centre would have to be for the two to overlap.
struct Interval {
    float low;
    float high;
};

Interval OverlapInterval(Vector3 halfExtents, const Triangle& triangle, Vector3 axis) {
    const float reach = Dot(Abs(axis), halfExtents);
    const float a = Dot(triangle.corners[0], axis);
    const float b = Dot(triangle.corners[1], axis);
    const float c = Dot(triangle.corners[2], axis);
    return {std::min(a, std::min(b, c)) - reach, std::max(a, std::max(b, c)) + reach};
}

Interval OverlapInterval(Vector3 halfExtents, const OrientedBox& other, Vector3 axis) {
    const float reach = Dot(Abs(axis), halfExtents) + other.Reach(axis);
    const float center = Dot(other.center, axis);
    return {center - reach, center + reach};
}

bool AllBoxAxes(auto test) {
    return test(BoxAxes[0]) && test(BoxAxes[1]) && test(BoxAxes[2]);
}

bool AllEdgeAxes(Vector3 edge, auto test) {
    return AllBoxAxes([&](Vector3 boxAxis) {
        const Vector3 axis = Cross(boxAxis, edge);
        return axis.LengthSquared() < MinAxisLengthSquared || test(axis);
    });
}

// Faces come first: they separate most often, and they win ties.
bool AllAxes(const Triangle& triangle, auto test) {
    const auto& [a, b, c] = triangle.corners;
    return test(triangle.normal) && AllBoxAxes(test) && AllEdgeAxes(b - a, test) &&
           AllEdgeAxes(c - b, test) && AllEdgeAxes(a - c, test);
}

bool AllAxes(const OrientedBox& other, auto test) {
    const auto& [a, b, c] = other.axes;
    return AllBoxAxes(test) && test(a) && test(b) && test(c) && AllEdgeAxes(a, test) &&
           AllEdgeAxes(b, test) && AllEdgeAxes(c, test);
}

/// Whether the other box lies within the box, clear of its faces. No axis can then separate them, and the
/// margin keeps that true of the rounded sums of the full test.
bool Encloses(Vector3 halfExtents, const OrientedBox& other) {
    const float margin = 1e-4f * (halfExtents.x + halfExtents.y + halfExtents.z);
    return AllBoxAxes([&](Vector3 axis) {
        return std::abs(Dot(other.center, axis)) + other.Reach(axis) < Dot(axis, halfExtents) - margin;
    });
}

bool OverlapsShape(Vector3 halfExtents, const auto& shape) {
    return AllAxes(shape, [&](Vector3 axis) {
        const auto [low, high] = OverlapInterval(halfExtents, shape, axis);
        return low < 0.0f && high > 0.0f;
    });
}

std::optional<Passage> SweepShape(Vector3 halfExtents, Vector3 direction, float maxDistance,
                                  const auto& shape) {
    Passage passage;
    const bool meets = AllAxes(shape, [&](Vector3 axis) {
        const auto [low, high] = OverlapInterval(halfExtents, shape, axis);
        const float speed = Dot(direction, axis);
        if (std::abs(speed) < 1e-7f) return low < 0.0f && high > 0.0f;

        const float enter = (speed > 0.0f ? low : high) / speed;
        if (enter > passage.enter) {
            passage.enter = enter;
            passage.normal = axis * -Sign(speed);
        }
        passage.exit = std::min(passage.exit, (speed > 0.0f ? high : low) / speed);
        return passage.enter <= passage.exit && passage.enter <= maxDistance && passage.exit > 0.0f;
    });
    return meets ? std::optional(passage) : std::nullopt;
}

/// A convex polygon, with room for a quad that six planes have cut.
struct Polygon {
    std::array<Vector3, 16> corners;
    std::size_t count = 0;

    void Add(Vector3 corner) {
        if (count < corners.size()) corners[count++] = corner;
    }

    /// Whether every corner lies within a limit along a direction, where clipping keeps the polygon as it is.
    bool Within(Vector3 direction, float limit) const {
        for (std::size_t i = 0; i < count; ++i) {
            if (!(Dot(corners[i], direction) - limit <= 0.0f)) return false;
        }
        return true;
    }

    /// The part that lies within a limit along a direction, into `kept`.
    void ClipInto(Vector3 direction, float limit, Polygon& kept) const {
        kept.count = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Vector3 from = corners[i];
            const Vector3 to = corners[i + 1 < count ? i + 1 : 0];
            const float fromExcess = Dot(from, direction) - limit;
            const float toExcess = Dot(to, direction) - limit;
            if (fromExcess <= 0.0f) kept.Add(from);
            if ((fromExcess <= 0.0f) != (toExcess <= 0.0f))
                kept.Add(Lerp(from, to, fromExcess / (fromExcess - toExcess)));
        }
    }
};

}  // namespace

Triangle ToLocal(const OrientedBox& box, const Triangle& triangle) {
    const auto& [a, b, c] = triangle.corners;
    return {{box.ToLocalPoint(a), box.ToLocalPoint(b), box.ToLocalPoint(c)},
            box.ToLocalDirection(triangle.normal)};
}

OrientedBox ToLocal(const OrientedBox& box, const OrientedBox& other) {
    OrientedBox local = other;
    local.center = box.ToLocalPoint(other.center);
    for (Vector3& axis : local.axes) axis = box.ToLocalDirection(axis);
    return local;
}

bool Overlaps(Vector3 halfExtents, const Triangle& triangle) {
    return OverlapsShape(halfExtents, triangle);
}
bool Overlaps(Vector3 halfExtents, const OrientedBox& other) {
    return Encloses(halfExtents, other) || OverlapsShape(halfExtents, other);
}

std::optional<Passage> Sweep(Vector3 halfExtents, Vector3 direction, float maxDistance,
                             const Triangle& triangle) {
    return SweepShape(halfExtents, direction, maxDistance, triangle);
}

std::optional<Passage> Sweep(Vector3 halfExtents, Vector3 direction, float maxDistance,
                             const OrientedBox& other) {
    return SweepShape(halfExtents, direction, maxDistance, other);
}

std::optional<Vector3> Separation(Vector3 halfExtents, const OrientedBox& other) {
    Vector3 shortest;
    float shortestSquared = Infinity;
    const bool overlaps = AllAxes(other, [&](Vector3 axis) {
        const auto [low, high] = OverlapInterval(halfExtents, other, axis);
        if (!(low < 0.0f && high > 0.0f)) return false;
        const Vector3 move = axis * (-(-low <= high ? low : high) / axis.LengthSquared());
        if (move.LengthSquared() < shortestSquared * 0.999f) {
            shortest = move;
            shortestSquared = move.LengthSquared();
        }
        return true;
    });
    return overlaps ? std::optional(shortest) : std::nullopt;
}

void ContactPatch::Add(const OrientedBox& other) {
    const auto halfEdge = [&](int axis) { return other.axes[axis % 3] * other.halfExtents[axis % 3]; };
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 u = halfEdge(axis + 1);
        const Vector3 v = halfEdge(axis + 2);
        for (const Vector3 face : {other.center + halfEdge(axis), other.center - halfEdge(axis)}) {
            AddFace({face - u - v, face + u - v, face + u + v, face - u + v});
        }
    }
}

void ContactPatch::AddFace(std::initializer_list<Vector3> corners) {
    // Two polygons in turn, each plane clipping one into the other; a plane that the polygon lies within
    // keeps it as it is, and most faces lie within most planes.
    Polygon polygons[2];
    Polygon* polygon = &polygons[0];
    Polygon* spare = &polygons[1];
    for (const Vector3 corner : corners) polygon->Add(corner);
    for (int axis = 0; axis < 3 && polygon->count > 0; ++axis) {
        for (const Vector3 direction : {BoxAxes[axis], -BoxAxes[axis]}) {
            if (polygon->Within(direction, _limits[axis])) continue;
            polygon->ClipInto(direction, _limits[axis], *spare);
            std::swap(polygon, spare);
        }
    }
    for (std::size_t i = 0; i < polygon->count; ++i) _patch.Include(polygon->corners[i]);
}

}  // namespace velkor::BoxSpace
