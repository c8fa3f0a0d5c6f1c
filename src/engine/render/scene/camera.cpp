/*
 * Turns a component's lens settings into matrices and carries points between screen and world.
 * Sizes come from the target texture or, without one, the screen, and feed the aspect, which feeds
 * the projection. WorldToScreen goes through that projection, while ScreenToWorld undoes the same
 * steps by hand, so a change to one must be matched in the other. Enabled cameras stand in the
 * scene's list, which Main searches.
 */
#include "engine/render/scene/camera.h"

#include "engine/input/screen.h"
#include "engine/render/scene/render_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace velkor {

Camera* Camera::Main() {
    for (Camera* camera : Service<RenderScene>().cameras) {
        if (camera->Owner().Tag() == MainTag) return camera;
    }
    return nullptr;
}

Vector2 Camera::PixelSize() const {
    if (!target) return Service<Screen>().Size();
    return {static_cast<float>(target->Width()), static_cast<float>(target->Height())};
}

float Camera::Aspect() const {
    const Vector2 size = PixelSize();
    return size.x / size.y;
}

Matrix4 Camera::Projection() const {
    const float halfWidth = orthographicSize * Aspect();
    const Matrix4 centred = isOrthographic ? Matrix4::Ortho(-halfWidth, halfWidth, -orthographicSize,
                                                            orthographicSize, nearClip, farClip)
                                           : Matrix4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
    // Applied after the projection, where the picture is 2 wide and 2 high: a shift of 0.5 moves
    // it by 1, half a screen.
    return Matrix4::Trs({-2.0f * lensShift.x, -2.0f * lensShift.y, 0.0f}) * centred;
}

View Camera::GetView() const {
    // Built from position and rotation alone, so the object's scale does not stretch the view.
    return {Matrix4::Trs(GetTransform().Position(), GetTransform().Rotation()), Projection(), layerMask};
}

Vector3 Camera::WorldToScreen(Vector3 point) const {
    const Vector3 inEye = GetTransform().Rotation().Inverse() * (point - GetTransform().Position());
    // Moves -1 to 1 onto 0 to 2, then halves: the centre of a 1920 wide target lands on 960.
    const Vector2 pixel = Scale(Projection().ProjectPoint(inEye).Xy() + Vector2::One, PixelSize()) * 0.5f;
    return {pixel.x, pixel.y, inEye.z};
}

Vector3 Camera::ScreenToWorld(Vector3 point) const {
    const Vector2 size = PixelSize();
    // Adding the shift cancels the one in Projection.
    const Vector2 fromAxis = Vector2{point.x / size.x - 0.5f, point.y / size.y - 0.5f} + lensShift;
    // The view's full height at that depth: at 60 degrees and 10 m, 2 * 10 * tan 30, about 11.5 m.
    const float height =
        2.0f * (isOrthographic ? orthographicSize : point.z * std::tan(fieldOfView * 0.5f * DegToRad));
    const Vector3 inEye{fromAxis.x * height * Aspect(), fromAxis.y * height, point.z};
    return GetTransform().Position() + GetTransform().Rotation() * inEye;
}

Ray Camera::ScreenToRay(Vector2 point) const {
    const Vector3 origin = ScreenToWorld({point.x, point.y, nearClip});
    // Two depths of one pixel give the direction, which serves both projections; the clip
    // distances must differ.
    return {origin, (ScreenToWorld({point.x, point.y, farClip}) - origin).Normalized()};
}

float Camera::FocalLength() const {
    return sensorSize.y * 0.5f / std::tan(fieldOfView * 0.5f * DegToRad);
}

void Camera::SetFocalLength(float millimetres) {
    // Inverts FocalLength: 24 mm of sensor height and 60 degrees correspond to about 20.8 mm.
    fieldOfView = 2.0f * std::atan2(sensorSize.y * 0.5f, millimetres) * RadToDeg;
}

void Camera::OnEnable() {
    Service<RenderScene>().cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Service<RenderScene>().cameras, this);
}

}  // namespace velkor
