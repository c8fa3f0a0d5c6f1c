/*
 * Answers ray, box and sphere queries against one oriented box. Each query starts from WorldBox,
 * which rebuilds the cached world-space box only when the transform's version has changed. Box
 * queries carry that box into the query box's space for the separating-axis tests, then turn
 * directions and points back into world space.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/box_space.h"
#include "engine/scene/scene_object.h"

namespace velkor {

const OrientedBox& BoxCollider::WorldBox() const {
    const Transform& transform = Owner().GetTransform();
    // An empty version equals no number, so the first call builds the box.
    if (_worldBoxVersion != transform.Version()) {
        _worldBox = {transform.TransformPoint(_center), Scale(_size, transform.WorldScale()) * 0.5f,
                     transform.Rotation()};
        _worldBoxVersion = transform.Version();
    }
    return _worldBox;
}

std::optional<CastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance, std::optional<std::uint32_t>) {
    // A ray is a box of no size.
    const OrientedBox& own = WorldBox();
    // Sweep takes its moving box to start at zero, so this box is shifted by the origin instead.
    const auto passage = BoxSpace::Sweep(Vector3::Zero, ray.direction, maxDistance, own.Moved(-ray.origin));
    if (!passage || passage->enter < 0.0f) return std::nullopt;

    const Vector3 point = ray.PointAt(passage->enter);
    const Vector3 local = own.ToLocalPoint(point);
    const Vector3 depths = own.halfExtents - Abs(local);
    // The face with the least depth is the one hit: half extents (1, 2, 3) and local (-1, 0.5, 0)
    // give depths (0, 1.5, 3), so face 0.
    const int face = depths.x <= depths.y && depths.x <= depths.z ? 0 : depths.y <= depths.z ? 1 : 2;
    return CastHit{this, point, own.axes[face] * Sign(local[face]), passage->enter};
}

std::optional<CastHit> BoxCollider::BoxCast(const OrientedBox& box, Vector3 direction, float maxDistance) {
    const auto passage = BoxSpace::Sweep(box.halfExtents, box.ToLocalDirection(direction), maxDistance,
                                         BoxSpace::ToLocal(box, WorldBox()));
    if (!passage) return std::nullopt;
    if (passage->enter < 0.0f) return CastHit{.collider = this, .normal = -direction};

    const OrientedBox arrived = box.Moved(direction * passage->enter);
    BoxSpace::ContactPatch patch(box.halfExtents);
    patch.Add(BoxSpace::ToLocal(arrived, WorldBox()));
    return CastHit{this, arrived.ToWorldPoint(patch.Middle()),
                   box.ToWorldDirection(passage->normal / passage->normal.Length()), passage->enter};
}

bool BoxCollider::Overlaps(const OrientedBox& box) const {
    const OrientedBox& own = WorldBox();
    // A ball round this box that lies beyond a face of the other is clear of it, as the full test would find.
    const Vector3 offset = box.ToLocalPoint(own.center);
    // Slightly enlarged, so that rounding does not reject a box that the full test would accept.
    const float radius = own.halfExtents.Length() * 1.001f + 1e-3f;
    if (std::abs(offset.x) > box.halfExtents.x + radius || std::abs(offset.y) > box.halfExtents.y + radius ||
        std::abs(offset.z) > box.halfExtents.z + radius)
        return false;
    return Overlaps(Sphere{box.center, box.halfExtents.Length()}) &&
           BoxSpace::Overlaps(box.halfExtents, BoxSpace::ToLocal(box, own));
}

bool BoxCollider::Overlaps(const Sphere& sphere) const {
    const OrientedBox& own = WorldBox();
    // Axes on which the centre lies within the box add nothing: half extents of 1 and a local
    // centre of (4, 0, 5) leave (3, 0, 4), which radius 5 just touches.
    const Vector3 gap = Max(Abs(own.ToLocalPoint(sphere.center)) - own.halfExtents, Vector3::Zero);
    return gap.LengthSquared() <= Square(sphere.radius);
}

std::optional<Penetration> BoxCollider::ComputePenetration(const OrientedBox& box) const {
    const auto move = BoxSpace::Separation(box.halfExtents, BoxSpace::ToLocal(box, WorldBox()));
    const float distance = move ? move->Length() : 0.0f;
    // Also keeps a zero length out of the division below.
    if (distance == 0.0f) return std::nullopt;
    return Penetration{box.ToWorldDirection(*move / distance), distance};
}

}  // namespace velkor
