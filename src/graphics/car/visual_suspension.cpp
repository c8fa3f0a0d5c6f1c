/*
 * Casts a ray down from the mount to find how far the spring is pressed in, then turns that into a
 * pose for the wheel. UpdateSuspension has to run before WheelData, which reads the length and
 * compression it left.
 */
#include "graphics/car/visual_suspension.h"

#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace velkor {

void VisualSuspension::OnStart() {
    // The contact point differs from this along up alone, which adds nothing to travel measured
    // along forward.
    _prevPos = GetTransform().Position();
}

void VisualSuspension::UpdateSuspension() {
    const Ray down{GetTransform().Position(), -GetTransform().Up()};
    const auto hit = Service<Physics>().RaycastClosest(down, _springMaxLength, ~MaskOfLayer(0));
    _springLength = hit ? hit->distance : _springMaxLength;
    _compression = Clamp(_springMaxLength - _springLength, 0.0f, _springMaxLength * _compressionLimitFactor);
}

WheelPose VisualSuspension::WheelData() {
    const Transform& mount = GetTransform();
    const Vector3 contact = mount.Position() - mount.Up() * _springLength;
    if (Time::Delta() > 0.0f)
        _rotation += Dot(contact - _prevPos, mount.Forward()) / _springMaxLength * RadToDeg;
    if (_rotation > 360.0f) _rotation = 0.0f;
    _prevPos = contact;
    // With a 0.4 m spring and ground at 0.3 m, compression is 0.1, so the centre lies 0.1 m below
    // the mount and 0.2 m above the ground.
    return {mount.Position() - mount.Up() * (_springMaxLength * 0.5f - _compression), _rotation,
            mount.LocalEulerAngles().y};
}

}  // namespace velkor
