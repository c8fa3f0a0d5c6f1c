#pragma once

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"
#include "graphics/cameras/shake_controller.h"

namespace velkor {

/// Gives the camera a jolt when a new car has been revealed.
class CarPresentationCamera final : public Component {
public:
    void PerformShake();

private:
    void OnUpdate() override;

    Vector3 _startPosition;
    std::optional<ShakeController> _shakeController;
};

/// Where a new car stands while it is revealed, and when that is over.
class CarPresentationConfig final : public Component {
public:
    static constexpr const char* Tag = "GarageSpawn";

    CarPresentationConfig(CarPresentationCamera& camera, SceneObject& carPivot)
        : _camera(camera), _carPivot(carPivot) {}

    SceneObject& GetCarPivot() const { return *_carPivot; }
    void AnimationFinished();

    Event<> EventAnimationFinished;

private:
    Ref<CarPresentationCamera> _camera;
    Ref<SceneObject> _carPivot;
};

}  // namespace velkor
