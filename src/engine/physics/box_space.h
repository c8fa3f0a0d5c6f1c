#pragma once

#include <initializer_list>
#include <optional>
#include <span>

#include "engine/physics/shapes.h"

/// Separating-axis tests of a box against one convex shape, in the box's own space: there the box is
/// centred on the origin and is described by its half extents alone.
namespace velkor::BoxSpace {

Triangle ToLocal(const OrientedBox& box, const Triangle& triangle);
OrientedBox ToLocal(const OrientedBox& box, const OrientedBox& other);

/// The stretch of a straight path over which the box overlaps a shape.
struct Passage {
    float enter = -Infinity;
    float exit = Infinity;
    Vector3 normal;  ///< of the shape where the box enters; of any length
};

bool Overlaps(Vector3 halfExtents, const Triangle& triangle);
bool Overlaps(Vector3 halfExtents, const OrientedBox& other);

/// Nothing unless some of the passage lies between 0 and maxDistance.
std::optional<Passage> Sweep(Vector3 halfExtents, Vector3 direction, float maxDistance,
                             const Triangle& triangle);
std::optional<Passage> Sweep(Vector3 halfExtents, Vector3 direction, float maxDistance,
                             const OrientedBox& other);

/// The shortest move that takes the other box clear; nothing when it is clear.
std::optional<Vector3> Separation(Vector3 halfExtents, const OrientedBox& other);

/// Gathers the parts of surfaces that touch a box, to find the middle of the contact.
class ContactPatch {
public:
    /// m. Surfaces this near count as touching.
    static constexpr float Skin = 0.005f;

    explicit ContactPatch(Vector3 halfExtents) : _limits(halfExtents + Vector3::One * Skin) {}

    void Add(const Triangle& triangle) {
        AddFace({triangle.corners[0], triangle.corners[1], triangle.corners[2]});
    }
    void Add(const OrientedBox& other);
    Vector3 Middle() const { return _patch.IsEmpty() ? Vector3::Zero : _patch.Center(); }

private:
    void AddFace(std::initializer_list<Vector3> corners);

    Vector3 _limits;
    Bounds _patch;
};

}  // namespace velkor::BoxSpace
