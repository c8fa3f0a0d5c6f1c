/*
 * Shakes the camera from where it stands once a car's reveal animation has ended.
 */
#include "graphics/showroom/car_presentation.h"

#include "engine/scene/time.h"

namespace velkor {

void CarPresentationCamera::PerformShake() {
    _startPosition = GetTransform().Position();
    _shakeController.emplace().SetShake({.axis = Vector3::One, .force = 0.01f, .duration = 0.5f},
                                        GetTransform().Forward());
}

void CarPresentationCamera::OnUpdate() {
    if (!_shakeController) return;
    const auto offsets = _shakeController->UpdateShake(Time::Delta());
    // Offsets are added to the saved start, not to the last frame's position, or they would pile
    // up.
    GetTransform().SetPosition(_startPosition + offsets.lookAt + offsets.position);
}

void CarPresentationConfig::AnimationFinished() {
    EventAnimationFinished();
    _camera->PerformShake();
}

}  // namespace velkor
