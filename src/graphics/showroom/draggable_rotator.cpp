#include "graphics/showroom/draggable_rotator.h"

#include "engine/animation/clip_player.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_rect.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float EnableDelaySeconds = 0.5f;
constexpr float DragUnit = 10.0f;  // pixels

bool IsOnInterface(Vector2 position) {
    return std::ranges::any_of(Service<Canvas>().HitTest(position), [](const Ref<UIRect>& hit) {
        return hit->Owner().Tag() != DraggableRotator::DontIgnoreDragTag;
    });
}

}  // namespace

void DraggableRotator::OnEnable() {
    _angle = _settings.initialAngle;
    _rotationSpeed = _settings.targetSpeed;
    StartRoutine(DelayEnable());
}

Routine DraggableRotator::DelayEnable() {
    DisableDrag();
    co_await Seconds(EnableDelaySeconds);
    EnableDrag();
}

void DraggableRotator::EnableDrag() {
    _dragEnabled = true;
    if (auto* clips = Owner().GetComponent<ClipPlayer>()) clips->SetEnabled(false);
}

void DraggableRotator::OnUpdate() {
    const auto touches = Service<Input>().Touches();
    if (!touches.empty() && _dragEnabled) {
        const bool ignored = IgnoreDrag(touches.front().position);
        if (ignored) RestoreRotation();
        const float wanted = ignored ? 0.0f : DragSpeed(touches.front());
        _rotationSpeed += (wanted - _rotationSpeed) * Clamp01(_settings.dragSmooth * Time::Delta());
    } else {
        _press = Press::None;
        RestoreRotation();
    }
    _angle += _rotationSpeed * Time::Delta();
    _angle = _settings.targetAngle + std::remainder(_angle - _settings.targetAngle, 360.0f);
    GetTransform().SetLocalRotation(Quaternion::AngleAxis(_angle, _settings.rotationAxis));
}

bool DraggableRotator::IgnoreDrag(Vector2 position) {
    if (_press == Press::None) _press = IsOnInterface(position) ? Press::OnInterface : Press::OnScene;
    return _press == Press::OnInterface;
}

float DraggableRotator::DragSpeed(const Touch& touch) const {
    if (touch.phase == TouchPhase::Began) return 0.0f;
    const float pixels = _settings.dragDirection == DragDirection::Horizontal ? touch.delta.x : touch.delta.y;
    return -pixels / DragUnit * _settings.sensitivity;
}

void DraggableRotator::RestoreRotation() {
    const float seconds = Time::Delta();
    _rotationSpeed += seconds * _settings.resetSpeedIntensity * (_settings.targetSpeed - _rotationSpeed);
    if (_settings.resetAngleIntensity <= 0.0f) return;
    _rotationSpeed += seconds * (_settings.resetAngleIntensity * (_settings.targetAngle - _angle) -
                                 _rotationSpeed * _settings.resetAngleDamp);
}

}  // namespace velkor
