#pragma once

#include <span>
#include <vector>

#include "engine/scene/scene_object.h"

namespace velkor {

/// Where the camera and the cars stand in the podium scene.
class Podium final : public Component {
public:
    /// A car's pose and its tag's for each finishing position, the winner's first.
    Podium(Ref<SceneObject> camera, std::vector<Ref<SceneObject>> cars, std::vector<Ref<SceneObject>> tags)
        : _camera(std::move(camera)), _cars(std::move(cars)), _tags(std::move(tags)) {}

    Transform& CameraTransform() const { return _camera->GetTransform(); }
    /// The winner's first.
    std::span<const Ref<SceneObject>> CarsOrderedPosition() const { return _cars; }
    /// Each carries the racer's tag over the car in the same place.
    std::span<const Ref<SceneObject>> CarsOrderedTags() const { return _tags; }

private:
    Ref<SceneObject> _camera;
    std::vector<Ref<SceneObject>> _cars;
    std::vector<Ref<SceneObject>> _tags;
};

}  // namespace velkor
