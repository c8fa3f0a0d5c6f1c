#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace velkor {

class BoxCollider;

/// Bit n stands for layer n.
using LayerMask = std::uint32_t;

inline constexpr LayerMask AllLayers = ~0u;
constexpr LayerMask MaskOfLayer(int layer) {
    return 1u << (layer & 31);
}

enum class Triggers { Ignore, Include };

/// The collision queries of a world: `Service<Physics>()`. It moves nothing.
///
/// A query sees a moved transform at once and allocates nothing. It writes at most one result for each
/// collider into the caller's buffer, in the order in which the colliders were enabled, stops when the
/// buffer is full, and returns the part that it filled.
class Physics {
public:
    Physics();

    std::span<CastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers, std::span<CastHit> hits,
                               Triggers triggers = Triggers::Ignore) const;
    /// The nearest solid hit; the first of equals.
    std::optional<CastHit> RaycastClosest(const Ray& ray, float maxDistance, LayerMask layers) const;
    std::span<CastHit> BoxCast(const OrientedBox& box, Vector3 direction, float maxDistance, LayerMask layers,
                               std::span<CastHit> hits, Triggers triggers = Triggers::Ignore) const;
    std::span<Collider*> Overlap(const OrientedBox& box, LayerMask layers, std::span<Collider*> found,
                                 Triggers triggers = Triggers::Ignore) const;
    std::span<Collider*> Overlap(const Sphere& sphere, LayerMask layers, std::span<Collider*> found,
                                 Triggers triggers = Triggers::Ignore) const;

private:
    friend class Collider;

    struct TriggerContact {
        Ref<BoxCollider> trigger;
        Ref<BoxCollider> visitor;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void FindTriggerContacts();
    void RaiseTriggerEvents();

    std::vector<Collider*> _colliders;
    std::vector<TriggerContact> _contacts;
    std::vector<TriggerContact> _previousContacts;
    Subscription _step;
};

}  // namespace velkor
