#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace velkor {

class SceneObject;

/// Where a scene object is. Local values are relative to its parent, all others to the world.
class Transform : public Referable {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    SceneObject& Owner() const { return _owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const { return Resolved().position; }
    Quaternion Rotation() const { return Resolved().rotation; }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// The product of the scales up the hierarchy; exact unless a rotated child is scaled unevenly.
    Vector3 WorldScale() const { return Resolved().scale; }
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPose(Vector3 position, Quaternion rotation);
    void LookAt(Vector3 target, Vector3 up = Vector3::Up);

    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }
    Vector3 Forward() const { return Rotation() * Vector3::Forward; }

    const Matrix4& LocalToWorld() const { return Resolved().matrix; }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

    /// Changes whenever this transform or an ancestor has moved, for those who cache what follows from it.
    uint32_t Version() const { return Resolved().version; }

private:
    friend class SceneGraph;
    friend class SceneObject;

    struct WorldPose {
        Matrix4 matrix;
        Quaternion rotation;
        Vector3 position;
        Vector3 scale;
        uint32_t version = 0;
        /// Every local pose from the root down to here is the identity, to the bit.
        bool isIdentity = false;
    };

    const WorldPose& Resolved() const {
        if (_stale) Resolve();
        return _world;
    }
    void Resolve() const;
    void Invalidate();
    const Transform* Parent() const;

    SceneObject& _owner;
    Vector3 _localPosition{};
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One;
    mutable WorldPose _world;
    mutable bool _stale = true;  ///< then so are all descendants
};

}  // namespace velkor
