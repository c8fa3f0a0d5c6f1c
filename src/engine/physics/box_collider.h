#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/physics/collider.h"

namespace velkor {

enum class Solidity { Solid, Trigger };

/// A box that moves, turns and scales with its object.
class BoxCollider final : public Collider {
public:
    BoxCollider(Vector3 center, Vector3 size, Solidity solidity = Solidity::Solid)
        : Collider(solidity == Solidity::Trigger), _center(center), _size(size) {}

    // Raised on triggers only, with the other collider. A collider that is switched off leaves silently.
    Event<Collider&> TriggerEntered;
    Event<Collider&> TriggerStayed;
    Event<Collider&> TriggerExited;

    /// In the object's own space.
    Vector3 Center() const { return _center; }
    Vector3 Size() const { return _size; }
    /// Where the box is now.
    const OrientedBox& WorldBox() const;

    std::optional<CastHit> Raycast(const Ray& ray, float maxDistance,
                                   std::optional<std::uint32_t> nearTriangle = {}) override;
    std::optional<CastHit> BoxCast(const OrientedBox& box, Vector3 direction, float maxDistance) override;
    bool Overlaps(const OrientedBox& box) const override;
    bool Overlaps(const Sphere& sphere) const override;
    std::optional<Penetration> ComputePenetration(const OrientedBox& box) const override;

private:
    Vector3 _center;
    Vector3 _size;
    mutable OrientedBox _worldBox;
    mutable std::optional<std::uint32_t> _worldBoxVersion;
};

}  // namespace velkor
