#pragma once

#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"

namespace velkor {

/// A box in any orientation. It keeps its axes rather than a rotation, because every test wants them.
struct OrientedBox {
    Vector3 center;
    Vector3 halfExtents;
    Vector3 axes[3] = {Vector3::Right, Vector3::Up, Vector3::Forward};

    OrientedBox() = default;
    OrientedBox(Vector3 center, Vector3 halfExtents, Quaternion rotation = {})
        : center(center),
          halfExtents(Abs(halfExtents)),
          axes{rotation * Vector3::Right, rotation * Vector3::Up, rotation * Vector3::Forward} {}

    Vector3 ToLocalDirection(Vector3 v) const { return {Dot(v, axes[0]), Dot(v, axes[1]), Dot(v, axes[2])}; }
    Vector3 ToWorldDirection(Vector3 v) const { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }
    Vector3 ToLocalPoint(Vector3 point) const { return ToLocalDirection(point - center); }
    Vector3 ToWorldPoint(Vector3 point) const { return center + ToWorldDirection(point); }

    /// How far the box reaches from its centre along an axis, times the length of that axis.
    float Reach(Vector3 axis) const { return Dot(Abs(ToLocalDirection(axis)), halfExtents); }

    Bounds GetBounds() const {
        return Bounds::Around(center, Abs(axes[0]) * halfExtents.x + Abs(axes[1]) * halfExtents.y +
                                          Abs(axes[2]) * halfExtents.z);
    }

    /// Whether every point of the other box lies more than `margin` inside this one.
    bool Contains(const OrientedBox& other, float margin) const {
        const Vector3 offset = Abs(ToLocalPoint(other.center));
        const Vector3 reach = Abs(ToLocalDirection(other.axes[0])) * other.halfExtents.x +
                              Abs(ToLocalDirection(other.axes[1])) * other.halfExtents.y +
                              Abs(ToLocalDirection(other.axes[2])) * other.halfExtents.z;
        const Vector3 room = halfExtents - offset - reach;
        return room.x > margin && room.y > margin && room.z > margin;
    }

    OrientedBox Moved(Vector3 offset) const {
        OrientedBox moved = *this;
        moved.center += offset;
        return moved;
    }
};

/// A solid ball.
struct Sphere {
    Vector3 center;
    float radius = 0.0f;

    Bounds GetBounds() const { return Bounds::Around(center, Vector3::One * radius); }
};

/// Its front is the side from which the corners run clockwise.
struct Triangle {
    Vector3 corners[3];
    Vector3 normal;  ///< unit length, out of the front
};

}  // namespace velkor
