#pragma once

#include <memory>

#include "engine/physics/collider.h"

namespace velkor {

class CollisionMesh;

/// A one-sided surface that moves and turns with its object, but does not scale. However many of its
/// triangles a box touches, it gives one answer, and it always pushes the box out to its front.
class MeshCollider final : public Collider {
public:
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh)
        : Collider(false), _mesh(std::move(mesh)) {}

    std::optional<CastHit> Raycast(const Ray& ray, float maxDistance,
                                   std::optional<std::uint32_t> nearTriangle = {}) override;
    std::optional<CastHit> BoxCast(const OrientedBox& box, Vector3 direction, float maxDistance) override;
    /// Only while the mesh's space is the world's.
    Bounds ClearSpace(const Bounds& path) const override;
    const CollisionMesh* WorldMesh() const override;
    bool Overlaps(const OrientedBox& box) const override;
    bool Overlaps(const Sphere& sphere) const override;
    std::optional<Penetration> ComputePenetration(const OrientedBox& box) const override;

private:
    /// The mesh's own space, as a box of no size; null while that is world space.
    const OrientedBox* Frame() const;
    OrientedBox ToLocal(const OrientedBox& box) const;

    std::shared_ptr<const CollisionMesh> _mesh;
    mutable std::optional<OrientedBox> _frame;
    mutable std::optional<std::uint32_t> _frameVersion;
};

}  // namespace velkor
