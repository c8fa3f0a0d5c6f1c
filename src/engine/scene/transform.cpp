#include "engine/scene/transform.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

namespace velkor {
namespace {

bool HasBits(float value, std::uint32_t bits) {
    return std::bit_cast<std::uint32_t>(value) == bits;
}

constexpr std::uint32_t ZeroBits = 0;
constexpr std::uint32_t OneBits = 0x3f80'0000;

bool IsIdentity(Vector3 position, Quaternion rotation, Vector3 scale) {
    return HasBits(position.x, ZeroBits) && HasBits(position.y, ZeroBits) && HasBits(position.z, ZeroBits) &&
           HasBits(rotation.x, ZeroBits) && HasBits(rotation.y, ZeroBits) && HasBits(rotation.z, ZeroBits) &&
           HasBits(rotation.w, OneBits) && HasBits(scale.x, OneBits) && HasBits(scale.y, OneBits) &&
           HasBits(scale.z, OneBits);
}

/// Whether undoing a parent's identity pose, as InverseTransformPoint and the product of rotations work it
/// out, gives back exactly these values: it adds and subtracts zeros, which change only a negative zero, and
/// multiplies by zeros, which turn what is not finite into NaN.
bool SurvivesIdentity(Vector3 position, Quaternion rotation) {
    constexpr std::uint32_t Exponent = 0x7f80'0000;
    constexpr std::uint32_t NegativeZero = 0x8000'0000;
    const std::array values{position.x, position.y, position.z, rotation.x,
                            rotation.y, rotation.z, rotation.w};
    // Every value is asked, which costs less than stopping at the first that fails.
    bool survives = true;
    for (const float value : values) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        survives &= (bits & Exponent) != Exponent;
        survives &= bits != NegativeZero;
    }
    return survives;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    Invalidate();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    _localRotation = rotation;
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    Invalidate();
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

void Transform::SetPose(Vector3 position, Quaternion rotation) {
    // As SetPosition and then SetRotation, which move nothing above this one: the parent is asked once. Under
    // parents that all stand at the identity, as a race's cars do, both would give back the pose as it is.
    if (const Transform* parent = Parent()) {
        const WorldPose& above = parent->Resolved();
        if (!above.isIdentity || !SurvivesIdentity(position, rotation)) {
            position = parent->InverseTransformPoint(position);
            rotation = above.rotation.Inverse() * rotation;
        }
    }
    _localPosition = position;
    _localRotation = rotation;
    Invalidate();
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    SetRotation(Quaternion::LookRotation(target - Position(), up));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 scaled = _localRotation.Inverse() * (inParent - _localPosition);
    // Dividing by one changes nothing.
    if (_localScale == Vector3::One) return scaled;
    const auto unscale = [](float value, float scale) { return scale != 0.0f ? value / scale : 0.0f; };
    return {unscale(scaled.x, _localScale.x), unscale(scaled.y, _localScale.y),
            unscale(scaled.z, _localScale.z)};
}

void Transform::Resolve() const {
    const Matrix4 local = Matrix4::Trs(_localPosition, _localRotation, _localScale);
    const uint32_t version = _world.version + 1;
    const bool isIdentity = IsIdentity(_localPosition, _localRotation, _localScale);
    if (const Transform* parent = Parent()) {
        const WorldPose& above = parent->Resolved();
        _world = {above.matrix * local,
                  above.rotation * _localRotation,
                  above.matrix.MultiplyPoint(_localPosition),
                  Scale(above.scale, _localScale),
                  version,
                  above.isIdentity && isIdentity};
    } else {
        _world = {local, _localRotation, _localPosition, _localScale, version, isIdentity};
    }
    _stale = false;
}

void Transform::Invalidate() {
    // A stale transform has counted its move already, and so have its descendants, which are stale too.
    if (std::exchange(_stale, true)) return;
    SceneGraph::NoteMove(_owner);
    for (SceneObject* child : _owner.Children()) child->GetTransform().Invalidate();
}

const Transform* Transform::Parent() const {
    return _owner.Parent() ? &_owner.Parent()->GetTransform() : nullptr;
}

}  // namespace velkor
