#pragma once

#include <span>

#include "engine/render/scene/camera.h"

/// Two ways to fit something in the scene into a rectangle of the interface without moving the camera. The
/// points are in world space and must span an area on screen.
namespace velkor {

class UIRect;

/// Centres the points on the rectangle by shifting the lens.
class LensShift3DBoundsFraming final : public Component {
public:
    explicit LensShift3DBoundsFraming(Camera& camera) : _camera(camera) {}

    void Setup(UIRect& reference, std::span<const Vector3> points);

private:
    Ref<Camera> _camera;
};

/// Zooms until the points fill the rectangle in its tighter direction.
class FieldOfViewBoundsFraming final : public Component {
public:
    explicit FieldOfViewBoundsFraming(Camera& camera) : _camera(camera) {}

    /// In degrees.
    float GetTargetFov(UIRect& reference, std::span<const Vector3> points) const;
    void SetTargetFov(UIRect& reference, std::span<const Vector3> points) {
        _camera->fieldOfView = GetTargetFov(reference, points);
    }

private:
    Ref<Camera> _camera;
};

}  // namespace velkor
