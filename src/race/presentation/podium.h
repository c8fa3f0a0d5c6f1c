#pragma once

#include <span>
#include <vector>

#include "engine/scene/scene_object.h"

namespace velkor {

/// Where the camera and the cars stand in the podium scene.
class Podium final : public Component {
public:
    /// One finishing position.
    struct Place {
        Ref<SceneObject> car;  ///< the car's pose
        Ref<SceneObject> tag;  ///< carries the racer's tag
    };

    Podium(Ref<SceneObject> camera, std::vector<Place> places)
        : _camera(std::move(camera)), _places(std::move(places)) {}

    Transform& CameraTransform() const { return _camera->GetTransform(); }
    /// The winner's first.
    std::span<const Place> Places() const { return _places; }

private:
    Ref<SceneObject> _camera;
    std::vector<Place> _places;
};

}  // namespace velkor
