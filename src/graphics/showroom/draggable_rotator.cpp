#include "graphics/showroom/draggable_rotator.h"

#include <algorithm>
#include <cmath>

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
constexpr float DragUnit = 10.0f;                        // pixels
constexpr float SensitivityFrameSeconds = 1.0f / 60.0f;  // the frame that sensitivity is given for
constexpr float SpringStepSeconds = 1.0f / 480.0f;
// Nearer its rest than this, a sprung turntable stands still at it: a spring would only ever near it,
// and each frame would differ from the last by less than a pixel.
constexpr float RestDegrees = 0.05f;
constexpr float RestDegreesPerSecond = 0.5f;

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
    const float seconds = Time::Delta();
    const auto touches = Service<Input>().Touches();
    // A press let go without moving in its last frame is over: it must not brake the spin for as long
    // as that frame happened to last.
    const bool pressed =
        !touches.empty() && !(touches.front().IsOver() && touches.front().delta == Vector2{});
    if (pressed && _dragEnabled) {
        if (IgnoreDrag(touches.front().position)) {
            // A press on the interface holds the spin back as a still finger would.
            Advance(seconds, 0.0f, _settings.dragSmooth, true);
        } else {
            Advance(seconds, DragSpeed(touches.front(), seconds), _settings.dragSmooth, false);
        }
    } else {
        _press = Press::None;
        RestoreRotation(seconds);
    }
    _angle = _settings.targetAngle + std::remainder(_angle - _settings.targetAngle, 360.0f);
    GetTransform().SetLocalRotation(Quaternion::AngleAxis(_angle, _settings.rotationAxis));
}

bool DraggableRotator::IgnoreDrag(Vector2 position) {
    if (_press == Press::None) _press = IsOnInterface(position) ? Press::OnInterface : Press::OnScene;
    return _press == Press::OnInterface;
}

float DraggableRotator::DragSpeed(const Touch& touch, float seconds) const {
    if (touch.phase == TouchPhase::Began || seconds <= 0.0f) return 0.0f;
    const float pixels = _settings.dragDirection == DragDirection::Horizontal ? touch.delta.x : touch.delta.y;
    return -pixels / seconds * SensitivityFrameSeconds / DragUnit * _settings.sensitivity;
}

void DraggableRotator::RestoreRotation(float seconds) {
    Advance(seconds, 0.0f, 0.0f, true);
    // Only a spring whose rest is still: one that the idle spin pulls on rests off the target angle.
    const bool restsStill = _settings.resetAngleIntensity > 0.0f &&
                            (_settings.resetSpeedIntensity <= 0.0f || _settings.targetSpeed == 0.0f);
    if (restsStill && std::abs(std::remainder(_angle - _settings.targetAngle, 360.0f)) < RestDegrees &&
        std::abs(_rotationSpeed) < RestDegreesPerSecond) {
        _angle = _settings.targetAngle;
        _rotationSpeed = 0.0f;
    }
}

void DraggableRotator::Advance(float seconds, float speed, float rate, bool restoring) {
    // dv/dt = rate (speed - v) + reset (targetSpeed - v) [+ spring (targetAngle - angle) - damp v]
    const float reset = restoring ? _settings.resetSpeedIntensity : 0.0f;
    const float pull = rate + reset;
    const float towards = pull > 0.0f ? (rate * speed + reset * _settings.targetSpeed) / pull : 0.0f;
    if (!restoring || _settings.resetAngleIntensity <= 0.0f) {
        if (pull <= 0.0f) {
            _angle += _rotationSpeed * seconds;
            return;
        }
        const float decay = std::exp(-pull * seconds);
        _angle += towards * seconds + (_rotationSpeed - towards) * (1.0f - decay) / pull;
        _rotationSpeed = towards + (_rotationSpeed - towards) * decay;
        return;
    }
    // The spring has no such closed form here; steps short enough make it the same at any frame rate.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / SpringStepSeconds)));
    const float step = seconds / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        _rotationSpeed += step * (pull * (towards - _rotationSpeed) +
                                  _settings.resetAngleIntensity * (_settings.targetAngle - _angle) -
                                  _settings.resetAngleDamp * _rotationSpeed);
        _angle += _rotationSpeed * step;
    }
}

}  // namespace velkor
