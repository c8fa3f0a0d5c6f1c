#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/scene/camera.h"

namespace velkor {

/// Chooses, by their tags, the one base camera of a screen and the overlays stacked on it.
class CameraStackManager {
public:
    /// The base camera draws for screens that name none. It starts disabled.
    explicit CameraStackManager(Camera& baseCamera);

    /// With more than one base camera among the tags, it logs an error and none draws.
    void SetCamerasAuto(const std::vector<std::string>& cameraTags);
    /// False when no object has the tag.
    bool AddOverlay(std::string_view cameraTag);
    Camera* FindStackCameraWithTag(std::string_view tag) const;
    void Remove(std::string_view cameraTag);
    void Clear();

private:
    void Enable(Camera& base);

    Ref<Camera> _defaultCameraBase;
    Ref<Camera> _prevCameraBase;  ///< the one enabled last, whose stack is the current one
};

}  // namespace velkor
