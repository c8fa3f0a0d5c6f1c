/*
 * Answers collision queries on a shared mesh for an object that may have moved or turned. Queries
 * are carried into the mesh's own space, run there, and have their results carried back to the
 * world. Both steps hang on a frame cached from the object's transform; while there is none, the
 * two spaces coincide and the conversions are skipped.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/physics/box_space.h"
#include "engine/physics/collision_mesh.h"
#include "engine/scene/scene_object.h"

namespace velkor {

const OrientedBox* MeshCollider::Frame() const {
    const Transform& transform = Owner().GetTransform();
    // The version starts empty, so the first call always gets here; later ones do only after the
    // transform's version changes. The pointer handed out earlier is then no longer good.
    if (_frameVersion != transform.Version()) {
        _frame.reset();
        if (transform.Position() != Vector3::Zero || transform.Rotation() != Quaternion::Identity) {
            _frame.emplace(transform.Position(), Vector3::Zero, transform.Rotation());
        }
        _frameVersion = transform.Version();
    }
    return _frame ? &*_frame : nullptr;
}

OrientedBox MeshCollider::ToLocal(const OrientedBox& box) const {
    const OrientedBox* frame = Frame();
    return frame ? BoxSpace::ToLocal(*frame, box) : box;
}

std::optional<CastHit> MeshCollider::Raycast(const Ray& ray, float maxDistance,
                                             std::optional<std::uint32_t> nearTriangle) {
    const OrientedBox* frame = Frame();
    auto hit = _mesh->Raycast(
        frame ? Ray{frame->ToLocalPoint(ray.origin), frame->ToLocalDirection(ray.direction)} : ray,
        maxDistance, nearTriangle);
    if (!hit) return hit;
    hit->collider = this;
    // Moving and turning keep lengths, so the local distance holds along the world ray. With the
    // object at (10, 0, 0), a ray down from (12, 5, 0) starts locally at (2, 5, 0); a hit at
    // distance 5 is (12, 0, 0) here.
    hit->point = ray.PointAt(hit->distance);
    if (frame) hit->normal = frame->ToWorldDirection(hit->normal);
    return hit;
}

std::optional<CastHit> MeshCollider::BoxCast(const OrientedBox& box, Vector3 direction, float maxDistance) {
    const OrientedBox* frame = Frame();
    auto hit =
        _mesh->BoxCast(ToLocal(box), frame ? frame->ToLocalDirection(direction) : direction, maxDistance);
    if (!hit) return hit;
    hit->collider = this;
    if (frame) {
        if (hit->distance > 0.0f) hit->point = frame->ToWorldPoint(hit->point);
        hit->normal = frame->ToWorldDirection(hit->normal);
    }
    return hit;
}

Bounds MeshCollider::ClearSpace(const Bounds& path) const {
    // Empty bounds promise no clear space, so a caller has to make the query itself.
    return Frame() ? Bounds{} : _mesh->ClearSpace(path);
}

const CollisionMesh* MeshCollider::WorldMesh() const {
    return Frame() ? nullptr : _mesh.get();
}

bool MeshCollider::Overlaps(const OrientedBox& box) const {
    return _mesh->Overlaps(ToLocal(box));
}

bool MeshCollider::Overlaps(const Sphere& sphere) const {
    const OrientedBox* frame = Frame();
    return _mesh->Overlaps(frame ? Sphere{frame->ToLocalPoint(sphere.center), sphere.radius} : sphere);
}

std::optional<Penetration> MeshCollider::ComputePenetration(const OrientedBox& box) const {
    auto penetration = _mesh->ComputePenetration(ToLocal(box));
    // Only the direction needs turning back, as a length is the same in both spaces.
    if (const OrientedBox* frame = Frame(); frame && penetration) {
        penetration->direction = frame->ToWorldDirection(penetration->direction);
    }
    return penetration;
}

}  // namespace velkor
