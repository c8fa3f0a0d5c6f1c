#include "engine/physics/physics.h"

#include <algorithm>
#include <bit>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision_mesh.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

// Not std::has_single_bit, which counts the bits one by one where the processor cannot.
bool IsOneLayer(LayerMask layers) {
    return layers != 0 && (layers & (layers - 1)) == 0;
}

bool IsWanted(const Collider& collider, LayerMask layers, Triggers triggers) {
    return (layers & MaskOfLayer(collider.Owner().Layer())) &&
           (triggers == Triggers::Include || !collider.IsTrigger());
}

template <class Result>
std::span<Result> Gather(std::span<Collider* const> colliders, LayerMask layers, Triggers triggers,
                         std::span<Result> results, auto query) {
    std::size_t count = 0;
    for (Collider* collider : colliders) {
        if (count == results.size()) break;
        if (!IsWanted(*collider, layers, triggers)) continue;
        if (const std::optional<Result> result = query(*collider)) results[count++] = *result;
    }
    return results.first(count);
}

auto Overlapping(const auto& shape) {
    return [&shape](Collider& collider) {
        return collider.Overlaps(shape) ? std::optional(&collider) : std::nullopt;
    };
}

}  // namespace

Physics::Physics()
    : _graph(World::Current().Graph()),
      _step(World::Current().On(Phase::Triggers).Subscribe([this] { RaiseTriggerEvents(); })) {}

std::span<CastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers,
                                    std::span<CastHit> hits, Triggers triggers) const {
    return Gather(Candidates(layers), layers, triggers, hits,
                  [&](Collider& collider) { return collider.Raycast(ray, maxDistance); });
}

std::optional<CastHit> Physics::RaycastClosest(const Ray& ray, float maxDistance, LayerMask layers) const {
    const CastMemory none;
    return RaycastClosest(ray, maxDistance, layers, none);
}

std::optional<CastHit> Physics::RaycastBeyondMemory(const Ray& ray, float maxDistance, LayerMask layers,
                                                    const CastMemory& memory, CastMemory* learnt, Uv uv,
                                                    std::span<const CastMemory* const> neighbours,
                                                    const Bounds& path) const {
    // A path that has left the space where the others were clear asks them again, which costs less than
    // asking them for hits.
    const bool isCurrent = IsCurrent(memory, layers);
    bool isClear = isCurrent && memory.clear.Contains(path);
    if (isCurrent && !isClear) {
        // A neighbour's space is as clear of the others, while its memory holds too.
        for (const CastMemory* neighbour : neighbours) {
            if (neighbour == &memory || neighbour->collider != memory.collider ||
                !neighbour->clear.Contains(path) || !IsCurrent(*neighbour, layers))
                continue;
            isClear = true;
            if (learnt) learnt->clear = neighbour->clear;
            break;
        }
    }
    std::optional<Bounds> othersClear;
    if (isCurrent && !isClear) {
        othersClear = ClearSpaceBeside(*memory.collider, layers, path);
        isClear = othersClear->Contains(path);
        if (isClear && learnt) learnt->clear = *othersClear;
    }
    if (isClear) {
        // The mesh's hit is its collider's, as neither has moved since: world space is the mesh's own.
        auto hit = memory.mesh ? memory.mesh->Raycast(ray, maxDistance, path, memory.triangle, uv)
                               : memory.collider->Raycast(ray, maxDistance, memory.triangle);
        if (!hit) return hit;
        hit->collider = memory.collider;
        if (learnt) learnt->triangle = hit->triangle;
        return hit;
    }

    const std::span<Collider* const> candidates = Candidates(layers);
    std::optional<CastHit> closest;
    for (Collider* collider : candidates) {
        if (!IsWanted(*collider, layers, Triggers::Ignore)) continue;
        const auto hit = collider->Raycast(
            ray, maxDistance, collider == memory.collider ? std::optional(memory.triangle) : std::nullopt);
        if (hit && (!closest || hit->distance < closest->distance)) closest = hit;
    }
    if (!closest || !learnt) return closest;

    const Bounds clear = othersClear && closest->collider == memory.collider
                             ? *othersClear
                             : ClearSpaceBeside(*closest->collider, layers, path);
    *learnt = {.collider = closest->collider,
               .mesh = closest->collider->WorldMesh(),
               .triangle = closest->triangle,
               .clear = clear,
               .physics = this,
               .layers = layers,
               .candidates = candidates,
               .colliders = _changes,
               .moves = Moves(layers, candidates),
               .layerMoves = IsOneLayer(layers) ? &_graph.LayerMoves(std::countr_zero(layers)) : nullptr};
    return closest;
}

Bounds Physics::ClearSpaceBeside(const Collider& alone, LayerMask layers, const Bounds& path) const {
    Bounds clear{Vector3::One * -Infinity, Vector3::One * Infinity};
    for (const Collider* collider : Candidates(layers)) {
        if (collider == &alone || !IsWanted(*collider, layers, Triggers::Ignore)) continue;
        const Bounds space = collider->ClearSpace(path);
        clear = {Max(clear.min, space.min), Min(clear.max, space.max)};
    }
    return clear;
}

bool Physics::IsAlone(const CastMemory& memory, LayerMask layers, const Bounds& bounds) const {
    return memory.clear.Contains(bounds) && IsCurrent(memory, layers);
}

std::uint64_t Physics::Moves(LayerMask layers, std::span<Collider* const> colliders) const {
    // Reading the versions reads every pose, so that the next move of any of them counts on its layer.
    const std::uint64_t versions = SumOfVersions(colliders);
    return IsOneLayer(layers) ? _graph.LayerMoves(std::countr_zero(layers)) : versions;
}

std::uint64_t Physics::SumOfVersions(std::span<Collider* const> colliders) {
    // Versions only grow, so the sum changes when any of them moves. Colliders that no query of these layers
    // meets count too: they cost less than telling them apart, and only ever spend a memory sooner. So does
    // the memory's own collider, which a track never moves, and whose mesh is then asked directly.
    std::uint64_t moves = 0;
    for (const Collider* collider : colliders) moves += collider->Owner().GetTransform().Version();
    return moves;
}

std::span<CastHit> Physics::BoxCast(const OrientedBox& box, Vector3 direction, float maxDistance,
                                    LayerMask layers, std::span<CastHit> hits, Triggers triggers) const {
    return Gather(Candidates(layers), layers, triggers, hits,
                  [&](Collider& collider) { return collider.BoxCast(box, direction, maxDistance); });
}

std::span<Collider*> Physics::Overlap(const OrientedBox& box, LayerMask layers, std::span<Collider*> found,
                                      Triggers triggers) const {
    return Gather(Candidates(layers), layers, triggers, found, Overlapping(box));
}

std::span<Collider*> Physics::Overlap(const OrientedBox& box, LayerMask layers, std::span<Collider*> found,
                                      const CastMemory& memory) const {
    // The memory's collider is solid, and on these layers while the memory holds.
    const Bounds bounds = box.GetBounds();
    if (found.empty() || !IsAlone(memory, layers, bounds)) return Overlap(box, layers, found);
    // As with rays, a mesh in world space is asked directly.
    if (!(memory.mesh ? memory.mesh->Overlaps(box, bounds) : memory.collider->Overlaps(box)))
        return found.first(0);
    found[0] = memory.collider;
    return found.first(1);
}

bool Physics::IsSurelyClear(const OrientedBox& box, LayerMask layers, const CastMemory& memory) const {
    if (!memory.mesh || !IsCurrent(memory, layers)) return false;
    const Bounds bounds = box.GetBounds();
    if (memory.clear.Contains(bounds)) return memory.mesh->PlanesClear(box, bounds);
    // A car beside a wall: the wall's planes are asked too. The candidates are the same while the memory
    // holds.
    return std::ranges::all_of(memory.candidates, [&](const Collider* collider) {
        if (!IsWanted(*collider, layers, Triggers::Ignore)) return true;
        const CollisionMesh* mesh = collider->WorldMesh();
        return mesh && mesh->PlanesClear(box, bounds);
    });
}

std::span<Collider*> Physics::Overlap(const Sphere& sphere, LayerMask layers, std::span<Collider*> found,
                                      Triggers triggers) const {
    return Gather(Candidates(layers), layers, triggers, found, Overlapping(sphere));
}

std::span<Collider* const> Physics::Candidates(LayerMask layers) const {
    return IsOneLayer(layers) ? _layers[std::countr_zero(layers)] : _colliders;
}

void Physics::Add(Collider& collider) {
    ++_changes;
    collider._enabledAs = ++_enabledCount;
    collider._queryLayer = collider.Owner().Layer() & 31;
    _colliders.push_back(&collider);
    _layers[collider._queryLayer].push_back(&collider);
    if (collider.IsTrigger()) _triggers.push_back(&collider);
}

void Physics::Remove(Collider& collider) {
    ++_changes;
    std::erase(_colliders, &collider);
    std::erase(_layers[collider._queryLayer], &collider);
    if (collider.IsTrigger()) std::erase(_triggers, &collider);
    collider._enabledAs = 0;
}

void Physics::Refile(Collider& collider) {
    const int layer = collider.Owner().Layer() & 31;
    if (layer == collider._queryLayer) return;
    ++_changes;
    std::erase(_layers[collider._queryLayer], &collider);
    collider._queryLayer = layer;
    // Among the others by the order in which they were enabled, as in the list of all.
    std::vector<Collider*>& filed = _layers[layer];
    filed.insert(std::ranges::upper_bound(filed, collider._enabledAs, {}, &Collider::_enabledAs), &collider);
}

void Physics::FindTriggerContacts() {
    _contacts.clear();
    // A step of many races, each with many colliders and hardly a trigger, looks at the triggers alone.
    for (Collider* collider : _triggers) {
        auto* trigger = dynamic_cast<BoxCollider*>(collider);
        if (!trigger) continue;
        for (Collider* other : _colliders) {
            auto* visitor = other->IsTrigger() ? nullptr : dynamic_cast<BoxCollider*>(other);
            if (visitor && trigger->Overlaps(visitor->WorldBox())) _contacts.push_back({trigger, visitor});
        }
    }
}

void Physics::RaiseTriggerEvents() {
    std::swap(_contacts, _previousContacts);
    FindTriggerContacts();

    // A handler may switch off or destroy any collider, so each contact is checked as its turn comes.
    const auto isLive = [](const TriggerContact& contact) {
        return contact.trigger && contact.visitor && contact.trigger->IsLive() && contact.visitor->IsLive();
    };
    const auto isAmong = [](const TriggerContact& contact, const std::vector<TriggerContact>& contacts) {
        return std::ranges::any_of(contacts, [&](const TriggerContact& other) {
            return other.trigger == contact.trigger && other.visitor == contact.visitor;
        });
    };
    for (const TriggerContact& contact : _previousContacts) {
        if (isLive(contact) && !isAmong(contact, _contacts))
            contact.trigger->TriggerExited.Raise(*contact.visitor);
    }
    for (const TriggerContact& contact : _contacts) {
        if (!isLive(contact)) continue;
        BoxCollider& trigger = *contact.trigger;
        (isAmong(contact, _previousContacts) ? trigger.TriggerStayed : trigger.TriggerEntered)
            .Raise(*contact.visitor);
    }
}

}  // namespace velkor
