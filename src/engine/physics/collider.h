#pragma once

#include <cstdint>
#include <optional>

#include "engine/physics/shapes.h"
#include "engine/scene/component.h"

namespace velkor {

class Collider;
class CollisionMesh;

/// Where a ray or a moving box first meets a collider.
struct CastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;              ///< out of the collider
    float distance = 0.0f;       ///< m along the cast
    Vector2 uv;                  ///< interpolated texture coordinates; rays against meshes only
    std::uint32_t triangle = 0;  ///< which of a mesh's triangles a ray hit
};

/// Whether a ray's hit needs its texture coordinates, which a mesh keeps apart and must read them from.
enum class Uv { Wanted, Unwanted };

/// The shortest move that takes a collider out of a box. The box gets out by the opposite move.
struct Penetration {
    Vector3 direction;      ///< unit length, from the box into the collider
    float distance = 0.0f;  ///< m
};

/// A shape that queries can find while it is enabled, on the layer of its object. All in world space.
class Collider : public Component {
public:
    /// A trigger is not solid. After each fixed step it reports the solid box colliders inside it.
    bool IsTrigger() const { return _isTrigger; }

    /// Back faces are not hit, and neither is a collider that holds the ray's origin. A mesh looks first
    /// round `nearTriangle`, a triangle that a ray from about the same place hit before; the answer is the
    /// same either way.
    virtual std::optional<CastHit> Raycast(const Ray& ray, float maxDistance,
                                           std::optional<std::uint32_t> nearTriangle = {}) = 0;
    /// The point is the middle of the contact. A box that overlaps from the start hits at distance 0 with
    /// a point of zero. The direction has unit length.
    virtual std::optional<CastHit> BoxCast(const OrientedBox& box, Vector3 direction, float maxDistance) = 0;
    /// A box in world space round `path` in which no query meets this collider while it stays where it is;
    /// empty when it cannot tell.
    virtual Bounds ClearSpace(const Bounds& path) const {
        (void)path;
        return {};
    }
    /// The mesh whose rays are this collider's while it stays where it is: one in world space; else null.
    virtual const CollisionMesh* WorldMesh() const { return nullptr; }
    virtual bool Overlaps(const OrientedBox& box) const = 0;
    virtual bool Overlaps(const Sphere& sphere) const = 0;
    virtual std::optional<Penetration> ComputePenetration(const OrientedBox& box) const = 0;

protected:
    explicit Collider(bool isTrigger) : _isTrigger(isTrigger) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

private:
    friend class Physics;

    bool _isTrigger;
    std::uint64_t _enabledAs =
        0;                ///< its place in the order in which the queries meet colliders; 0 while off
    int _queryLayer = 0;  ///< the layer under which the queries file it
};

}  // namespace velkor
