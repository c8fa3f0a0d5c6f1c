#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "graphics/cameras/scripted_cameras.h"

namespace velkor {

class Podium;
class UIRect;
struct PodiumModel;

/// Puts the leading cars on the podium and glides the camera over them. Without that scene it does nothing.
class PodiumCarsIntro final : public Component {
public:
    void SpawnCars(const PodiumModel& model);
    /// Ends with the podium filling the rectangle.
    void PlayPodiumPreviewSequenceLoop(UIRect& referenceRect);
    void DestroyCars();

private:
    void OnUpdate() override;
    void OnDestroy() override { DestroyCars(); }
    std::vector<Vector3> PointsToFrame() const;

    Ref<Podium> _podium;
    Ref<Camera> _camera;
    std::vector<Ref<SceneObject>> _spawned;
    std::optional<PreviewCamera> _previewCamera;
};

}  // namespace velkor
