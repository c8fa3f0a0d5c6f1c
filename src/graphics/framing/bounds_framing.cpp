/*
 * Projects world points to the screen, boxes them, and compares that box with the rectangle's. One
 * framing turns the distance between the two centres into a lens shift, the other turns the ratio
 * of their sizes into a field of view. Both measure through the camera as it is now, so their
 * results build on its current settings.
 */
#include "graphics/framing/bounds_framing.h"

#include "engine/canvas/ui_rect.h"
#include "engine/math/bounds.h"

namespace velkor {
namespace {

BoundsFraming::ScreenBounds CornersOf(const Bounds& box) {
    return {Vector3{box.min.x, box.min.y, 0.0f}, Vector3{box.max.x, box.min.y, 0.0f},
            Vector3{box.max.x, box.max.y, 0.0f}, Vector3{box.min.x, box.max.y, 0.0f}};
}

Vector3 SizeOf(const BoundsFraming::ScreenBounds& corners) {
    // Corner 0 holds both minima and corner 2 both maxima, so this relies on the order in
    // CornersOf.
    return corners[2] - corners[0];
}

}  // namespace

std::vector<Vector3> BoundsFraming::GetScreenSpacePoints(std::span<const Vector3> points) const {
    std::vector<Vector3> screenPoints;
    screenPoints.reserve(points.size());
    for (const Vector3 point : points) screenPoints.push_back(_camera->WorldToScreen(point));
    return screenPoints;
}

BoundsFraming::ScreenBounds BoundsFraming::GetScreenSpaceBounds(std::span<const Vector3> screenPoints) {
    Bounds box;
    for (const Vector3 point : screenPoints) box.Include(point);
    return CornersOf(box);
}

BoundsFraming::ScreenBounds BoundsFraming::GetReferenceScreeSpaceBounds(UIRect& reference) {
    reference.RebuildLayout();
    Bounds box;
    for (const Vector2 corner : reference.WorldCorners()) box.Include(Vector3{corner.x, corner.y, 0.0f});
    return CornersOf(box);
}

Vector3 BoundsFraming::GetMean(std::span<const Vector3> points) {
    Vector3 sum;
    for (const Vector3 point : points) sum += point;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

void LensShift3DBoundsFraming::Setup(UIRect& reference, std::span<const Vector3> points) {
    // The mean of the box's corners is its centre, so a cluster of points on one side does not
    // pull it over.
    const Vector3 boundsCenter = GetMean(GetScreenSpaceBounds(GetScreenSpacePoints(points)));
    _camera->lensShift +=
        GetCentralizingLensShift(GetReferenceScreeSpaceCenter(reference), boundsCenter, _camera->PixelSize());
}

Vector2 LensShift3DBoundsFraming::GetCentralizingLensShift(Vector3 referenceCenter, Vector3 boundsCenter,
                                                           Vector2 screen) {
    const Vector3 miss = referenceCenter - boundsCenter;
    // The shift runs against the picture: to move a centre from x = 1152 to 960 on a screen 1920
    // wide, the miss is -192 and the step +0.1.
    return {-miss.x / screen.x, -miss.y / screen.y};
}

float FieldOfViewBoundsFraming::GetTargetFov(UIRect& reference, std::span<const Vector3> points) const {
    const Vector3 box = SizeOf(GetScreenSpaceBounds(GetScreenSpacePoints(points)));
    const Vector3 room = SizeOf(GetReferenceScreeSpaceBounds(reference));
    // The smaller ratio keeps both directions inside: a 400 by 200 box in an 800 by 300 room gives
    // min(2, 1.5) = 1.5.
    const float zoom = std::min(room.x / box.x, room.y / box.y);
    // Size on screen goes with the inverse of the half angle's tangent, so the tangent is divided,
    // not the angle. From 60 degrees, a zoom of 1.5 gives about 42.1.
    return 2.0f * std::atan(std::tan(0.5f * _camera->fieldOfView * DegToRad) / zoom) * RadToDeg;
}

}  // namespace velkor
