#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_mesh.h"

namespace velkor {

class BoxCollider;
class Physics;
class SceneGraph;

/// Bit n stands for layer n.
using LayerMask = std::uint32_t;

inline constexpr LayerMask AllLayers = ~0u;
constexpr LayerMask MaskOfLayer(int layer) {
    return 1u << (layer & 31);
}

enum class Triggers { Ignore, Include };

/// What a ray cast again and again from about the same place, like a wheel's, keeps of its last hit, so that
/// the next cast can start there, and other queries near it can skip the colliders that cannot be there. It
/// changes no answer.
struct CastMemory {
    Collider* collider = nullptr;
    /// The collider's triangles while they lie in world space, which the next cast asks without it.
    const CollisionMesh* mesh = nullptr;
    std::uint32_t triangle = 0;
    /// Where every other collider of the layers had nothing, as they stood then; the next cast within it asks
    /// the hit collider alone.
    Bounds clear;
    const Physics* physics = nullptr;
    LayerMask layers = 0;
    /// The colliders that the layers' queries look at, which stay where they are while the count holds.
    std::span<Collider* const> candidates;
    std::uint64_t colliders = 0;  ///< the physics' count of its colliders' changes then
    /// For one layer, its count of moves; for more, the candidates' transforms' versions, summed.
    std::uint64_t moves = 0;
    const std::uint64_t* layerMoves = nullptr;  ///< the count that `moves` was taken of, for one layer
};

/// The collision queries of a world: `Service<Physics>()`. It moves nothing.
///
/// A query sees a moved transform at once and allocates nothing. It writes at most one result for each
/// collider into the caller's buffer, in the order in which the colliders were enabled, stops when the
/// buffer is full, and returns the part that it filled. A query of one layer meets that layer's colliders
/// alone, so that races on layers of their own cost each other nothing.
class Physics {
public:
    Physics();

    std::span<CastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers, std::span<CastHit> hits,
                               Triggers triggers = Triggers::Ignore) const;
    /// The nearest solid hit; the first of equals.
    std::optional<CastHit> RaycastClosest(const Ray& ray, float maxDistance, LayerMask layers) const;
    /// The same hit, found sooner when the ray starts near where it started last time.
    /// An unwanted `uv` may be left out of the hit.
    std::optional<CastHit> RaycastClosest(const Ray& ray, float maxDistance, LayerMask layers,
                                          CastMemory& memory, Uv uv = Uv::Wanted) const {
        return RaycastClosest(ray, maxDistance, layers, memory, &memory, uv);
    }
    /// The same, for a ray cast beside others from about the same place, such as the wheels of one car: one
    /// that has left the space that its memory knew to be clear of all but the collider it hit takes the
    /// space of a neighbour's memory of that collider, when the ray's path lies there.
    std::optional<CastHit> RaycastClosest(const Ray& ray, float maxDistance, LayerMask layers,
                                          CastMemory& memory, std::span<const CastMemory* const> neighbours,
                                          Uv uv = Uv::Wanted) const {
        return RaycastClosest(ray, maxDistance, layers, memory, &memory, uv, neighbours);
    }
    /// The same, from a memory that the cast leaves as it was: it neither learns nor pays for learning.
    std::optional<CastHit> RaycastClosest(const Ray& ray, float maxDistance, LayerMask layers,
                                          const CastMemory& memory) const {
        return RaycastClosest(ray, maxDistance, layers, memory, nullptr);
    }
    std::span<CastHit> BoxCast(const OrientedBox& box, Vector3 direction, float maxDistance, LayerMask layers,
                               std::span<CastHit> hits, Triggers triggers = Triggers::Ignore) const;
    std::span<Collider*> Overlap(const OrientedBox& box, LayerMask layers, std::span<Collider*> found,
                                 Triggers triggers = Triggers::Ignore) const;
    /// The same solid colliders, found sooner when a ray's memory of about the same place tells that only
    /// the collider that it hit can be there.
    std::span<Collider*> Overlap(const OrientedBox& box, LayerMask layers, std::span<Collider*> found,
                                 const CastMemory& memory) const;
    std::span<Collider*> Overlap(const Sphere& sphere, LayerMask layers, std::span<Collider*> found,
                                 Triggers triggers = Triggers::Ignore) const;
    /// Whether a box surely meets no solid collider of these layers: a memory of them holds, and the planes
    /// of the triangles in world space that the box's bounds meet pass clear of the box: those of the
    /// memory's collider where the bounds lie where it alone can be, and else those of every solid collider,
    /// each of which must then be a mesh in world space. False when unsure. A box inside it by more than
    /// rounding meets nothing either, for as long as the memory holds.
    bool IsSurelyClear(const OrientedBox& box, LayerMask layers, const CastMemory& memory) const;
    /// Whether nothing that the queries of the memory's layers could meet has changed or moved since the
    /// memory was made. A memory that holds at two times tells that nothing changed between them.
    bool Holds(const CastMemory& memory) const { return IsCurrent(memory, memory.layers); }

private:
    friend class Collider;

    struct TriggerContact {
        Ref<BoxCollider> trigger;
        Ref<BoxCollider> visitor;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Its object has moved to another layer.
    void Refile(Collider& collider);
    /// The colliders that a query of these layers must look at, in the order in which they were enabled.
    std::span<Collider* const> Candidates(LayerMask layers) const;
    /// Whether the memory still holds for a query of these layers within these bounds, so that its collider
    /// is the only solid one that the query can meet.
    bool IsAlone(const CastMemory& memory, LayerMask layers, const Bounds& bounds) const;
    /// Whether nothing that the memory's queries could meet has changed or moved since it was made.
    bool IsCurrent(const CastMemory& memory, LayerMask layers) const;
    /// The closest hit, and what the memory learns of it when `learnt` is given.
    std::optional<CastHit> RaycastClosest(const Ray& ray, float maxDistance, LayerMask layers,
                                          const CastMemory& memory, CastMemory* learnt, Uv uv = Uv::Wanted,
                                          std::span<const CastMemory* const> neighbours = {}) const;
    /// The same, for a ray that its memory's mesh cannot answer alone as it stands, along `path`.
    std::optional<CastHit> RaycastBeyondMemory(const Ray& ray, float maxDistance, LayerMask layers,
                                               const CastMemory& memory, CastMemory* learnt, Uv uv,
                                               std::span<const CastMemory* const> neighbours,
                                               const Bounds& path) const;
    /// Where no query of these layers meets any solid collider but `alone`, round `path`.
    Bounds ClearSpaceBeside(const Collider& alone, LayerMask layers, const Bounds& path) const;
    /// What a memory of these layers keeps to tell later that none of their colliders has moved.
    std::uint64_t Moves(LayerMask layers, std::span<Collider* const> colliders) const;
    /// The sum of the versions of the transforms of these colliders.
    static std::uint64_t SumOfVersions(std::span<Collider* const> colliders);
    void FindTriggerContacts();
    void RaiseTriggerEvents();

    const SceneGraph& _graph;  ///< whose layers' moves tell a memory of one layer that it holds
    std::vector<Collider*> _colliders;
    std::array<std::vector<Collider*>, 32> _layers;  ///< the same, by layer
    std::vector<Collider*> _triggers;                ///< the same, the triggers alone
    std::uint64_t _enabledCount = 0;
    std::uint64_t _changes = 1;  ///< of which colliders there are, and on which layers
    std::vector<TriggerContact> _contacts;
    std::vector<TriggerContact> _previousContacts;
    Subscription _step;
};

// Here, so that a wheel's cast from its memory, which its mesh mostly answers alone, is made in its caller.
[[gnu::always_inline]] inline std::optional<CastHit> Physics::RaycastClosest(
    const Ray& ray, float maxDistance, LayerMask layers, const CastMemory& memory, CastMemory* learnt, Uv uv,
    std::span<const CastMemory* const> neighbours) const {
    const Vector3 end = ray.PointAt(std::min(maxDistance, std::numeric_limits<float>::max()));
    const Bounds path{Min(ray.origin, end), Max(ray.origin, end)};
    if (!memory.mesh || !memory.clear.Contains(path) || !IsCurrent(memory, layers))
        return RaycastBeyondMemory(ray, maxDistance, layers, memory, learnt, uv, neighbours, path);
    auto hit = memory.mesh->Raycast(ray, maxDistance, path, memory.triangle, uv);
    if (!hit) return hit;
    hit->collider = memory.collider;
    if (learnt) learnt->triangle = hit->triangle;
    return hit;
}

inline bool Physics::IsCurrent(const CastMemory& memory, LayerMask layers) const {
    if (!memory.collider || memory.physics != this || memory.colliders != _changes || memory.layers != layers)
        return false;
    return memory.moves == (memory.layerMoves ? *memory.layerMoves : SumOfVersions(memory.candidates));
}

}  // namespace velkor
