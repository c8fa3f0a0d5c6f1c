#include "art/map/map_camera_controller.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/bounds.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float GlideSeconds = 0.5f;
constexpr float ZoomStep = 0.12f;    ///< of the height, for each notch of the wheel
constexpr float StillSpeed = 0.05f;  ///< m/s below which a coasting map stops

/// The weights of a cubic Hermite curve at u in [0, 1] for its start, its start tangent and its end; the
/// end tangent is zero.
struct HermiteWeights {
    float from, tangent, to;
};

HermiteWeights Hermite(float u) {
    return {(2.0f * u - 3.0f) * u * u + 1.0f, ((u - 2.0f) * u + 1.0f) * u, (3.0f - 2.0f * u) * u * u};
}

/// The same weights' derivatives with respect to u.
HermiteWeights HermiteSlope(float u) {
    return {6.0f * u * (u - 1.0f), (3.0f * u - 4.0f) * u + 1.0f, 6.0f * u * (1.0f - u)};
}

bool IsOnInterface(Vector2 position) {
    return std::ranges::any_of(Service<Canvas>().HitTest(position), [](const Ref<UIRect>& hit) {
        return hit->Owner().Tag() != MapCameraController::DragThroughTag;
    });
}

}  // namespace

Vector3 MapCameraController::GetWorldPositionOnScreen(Vector3 screenPoint) const {
    const Ray ray = _camera->ScreenToRay({screenPoint.x, screenPoint.y});
    const std::optional<float> distance = Plane{Vector3::Up, 0.0f}.Intersect(ray);
    return distance ? ray.PointAt(*distance) : ray.origin;
}

void MapCameraController::CenterOn(Vector3 target) {
    StopDrag();
    const Vector2 screen = Service<Screen>().Size();
    const Vector3 ground = GetWorldPositionOnScreen({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    const Vector3 from = GetTransform().Position();
    const Vector3 to = Vector3{target.x, 0.0f, target.z} + (from - ground);
    // From rest, a start tangent of twice the mean speed makes the Hermite curve the out-quad ease; a glide
    // under way keeps the speed it has, so the camera never jerks toward the new target.
    _glide = Glide{
        .from = from, .to = to, .velocity = _glide ? GlideVelocity() : (to - from) * (2.0f / GlideSeconds)};
}

Vector3 MapCameraController::GlideVelocity() const {
    if (!_glide) return {};
    const HermiteWeights slope = HermiteSlope(_glide->elapsed / GlideSeconds);
    return (_glide->from * slope.from + _glide->to * slope.to) / GlideSeconds +
           _glide->velocity * slope.tangent;
}

void MapCameraController::StepGlide() {
    Glide& glide = *_glide;
    glide.elapsed = std::min(glide.elapsed + Time::Delta(), GlideSeconds);
    const HermiteWeights weights = Hermite(glide.elapsed / GlideSeconds);
    GetTransform().SetPosition(glide.from * weights.from + glide.velocity * (GlideSeconds * weights.tangent) +
                               glide.to * weights.to);
    if (glide.elapsed >= GlideSeconds) _glide.reset();
}

void MapCameraController::StopDrag() {
    _dragging = false;
    _velocity = {};
}

void MapCameraController::OnUpdate() {
    Input& input = Service<Input>();
    if (input.Wheel() != 0.0f && !IsOnInterface(input.MousePosition())) Zoom(input.Wheel());

    if (_glide) StepGlide();

    const auto touches = input.Touches();
    if (touches.empty()) {
        _dragging = false;
        if (_velocity.LengthSquared() > StillSpeed * StillSpeed) {
            GetTransform().SetPosition(GetTransform().Position() + _velocity * Time::Delta());
            _velocity = _velocity * std::max(0.0f, 1.0f - _limits.inertia * Time::Delta());
        }
        return;
    }
    const Touch& touch = touches.front();
    if (touch.phase == TouchPhase::Began) {
        _pressOnInterface = IsOnInterface(touch.position);
        _velocity = {};
        return;
    }
    if (_pressOnInterface || touch.IsOver()) return;
    _glide.reset();
    _dragging = true;
    Pan(touch.position - touch.delta, touch.position);
}

void MapCameraController::Pan(Vector2 from, Vector2 to) {
    const Vector3 before = GetWorldPositionOnScreen({from.x, from.y, 0.0f});
    const Vector3 after = GetWorldPositionOnScreen({to.x, to.y, 0.0f});
    Vector3 position = GetTransform().Position() + (before - after);
    position.x = std::clamp(position.x, _limits.min.x, _limits.max.x);
    position.z = std::clamp(position.z, _limits.min.y, _limits.max.y);
    if (Time::Delta() > 0.0f) _velocity = (position - GetTransform().Position()) / Time::Delta();
    GetTransform().SetPosition(position);
}

void MapCameraController::Zoom(float notches) {
    // Along the camera's view, so that the middle of the screen stays where it is.
    const Vector3 forward = _camera->GetTransform().Forward();
    const float height = GetTransform().Position().y;
    const float wanted = std::clamp(height * (1.0f - ZoomStep * notches), _limits.nearest, _limits.farthest);
    if (std::abs(forward.y) < 1e-3f) return;
    const Vector3 step = forward * ((height - wanted) / -forward.y);
    GetTransform().SetPosition(GetTransform().Position() + step);
    // A glide under way carries the zoom along instead of undoing it on its next frame.
    if (_glide) {
        _glide->from = _glide->from + step;
        _glide->to = _glide->to + step;
    }
}

}  // namespace velkor
