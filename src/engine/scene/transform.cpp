#include "engine/scene/transform.h"

#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

namespace velkor {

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
    // As SetPosition and then SetRotation, which move nothing above this one: the parent is asked once.
    if (const Transform* parent = Parent()) {
        position = parent->InverseTransformPoint(position);
        rotation = parent->Rotation().Inverse() * rotation;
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
    if (const Transform* parent = Parent()) {
        const WorldPose& above = parent->Resolved();
        _world = {above.matrix * local, above.rotation * _localRotation,
                  above.matrix.MultiplyPoint(_localPosition), Scale(above.scale, _localScale), version};
    } else {
        _world = {local, _localRotation, _localPosition, _localScale, version};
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
