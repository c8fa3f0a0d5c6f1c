#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/scene/camera.h"

/// Two ways to fit something in the scene into a rectangle of the interface without moving the camera. The
/// points are in world space and must span an area on screen.
namespace velkor {

class UIRect;

/// What both framings measure: a box of points on screen, and the rectangle's.
class BoundsFraming : public Component {
public:
    /// (min x, min y), (max x, min y), (max x, max y), (min x, max y), in pixels with z = 0.
    using ScreenBounds = std::array<Vector3, 4>;

    explicit BoundsFraming(Camera& camera) : _camera(camera) {}

    std::vector<Vector3> GetScreenSpacePoints(std::span<const Vector3> points) const;
    static ScreenBounds GetScreenSpaceBounds(std::span<const Vector3> screenPoints);
    /// A screen frames its scene as it is set up, before the canvas has laid it out.
    static ScreenBounds GetReferenceScreeSpaceBounds(UIRect& reference);
    static Vector3 GetMean(std::span<const Vector3> points);

protected:
    Ref<Camera> _camera;
};

/// Centres the points on the rectangle by shifting the lens.
class LensShift3DBoundsFraming final : public BoundsFraming {
public:
    using BoundsFraming::BoundsFraming;

    /// Relative to the lens shift in force, so that framing the same points again changes nothing.
    void Setup(UIRect& reference, std::span<const Vector3> points);

    static Vector3 GetReferenceScreeSpaceCenter(UIRect& reference) {
        return GetMean(GetReferenceScreeSpaceBounds(reference));
    }
    /// The step, in fractions of the screen, that moves `boundsCenter` onto `referenceCenter`.
    static Vector2 GetCentralizingLensShift(Vector3 referenceCenter, Vector3 boundsCenter, Vector2 screen);
};

/// Zooms until the points fill the rectangle in its tighter direction.
class FieldOfViewBoundsFraming final : public BoundsFraming {
public:
    using BoundsFraming::BoundsFraming;

    /// In degrees.
    float GetTargetFov(UIRect& reference, std::span<const Vector3> points) const;
    void SetTargetFov(UIRect& reference, std::span<const Vector3> points) {
        _camera->fieldOfView = GetTargetFov(reference, points);
    }
};

}  // namespace velkor
