#include "graphics/framing/bounds_framing.h"

#include "engine/canvas/ui_rect.h"
#include "engine/math/bounds.h"

namespace velkor {
namespace {

Bounds ScreenSpaceBounds(const Camera& camera, std::span<const Vector3> points) {
    Bounds box;
    for (const Vector3 point : points) box.Include(camera.WorldToScreen(point));
    return box;
}

/// A screen frames its scene as it is set up, before the canvas has laid it out.
Bounds ScreenSpaceBounds(UIRect& reference) {
    reference.RebuildLayout();
    Bounds box;
    for (const Vector2 corner : reference.WorldCorners()) box.Include(Vector3{corner.x, corner.y, 0.0f});
    return box;
}

}  // namespace

void LensShift3DBoundsFraming::Setup(UIRect& reference, std::span<const Vector3> points) {
    const Vector3 miss = ScreenSpaceBounds(*_camera, points).Center() - ScreenSpaceBounds(reference).Center();
    const Vector2 screen = _camera->PixelSize();
    _camera->lensShift += Vector2{miss.x / screen.x, miss.y / screen.y};
}

float FieldOfViewBoundsFraming::GetTargetFov(UIRect& reference, std::span<const Vector3> points) const {
    const Vector3 box = ScreenSpaceBounds(*_camera, points).Size();
    const Vector3 room = ScreenSpaceBounds(reference).Size();
    const float zoom = std::min(room.x / box.x, room.y / box.y);
    return 2.0f * std::atan(std::tan(0.5f * _camera->fieldOfView * DegToRad) / zoom) * RadToDeg;
}

}  // namespace velkor
