#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/component.h"

namespace velkor {

/// The map's camera rig: the player drags it across the ground and zooms with the wheel, and it glides to
/// whatever a screen wants centred. It sits on the camera, and carries that class's tag.
class MapCameraController final : public Component {
public:
    static constexpr const char* Tag = "MapCameraController";
    /// For a part of the interface through which the map may be dragged.
    static constexpr const char* DragThroughTag = "DontIgnoreDrag";

    struct Limits {
        Vector2 min, max;        ///< of the rig's ground position, m
        float nearest = 20.0f;   ///< m, the rig's lowest height
        float farthest = 60.0f;  ///< m
        float inertia = 4.0f;    ///< 1/s at which a flung map slows
    };

    MapCameraController(Camera& camera, Limits limits) : _camera(camera), _limits(limits) {}

    Camera& GetCamera() const { return *_camera; }
    /// Where the ray through that screen point meets the ground; a ray along the ground gives its origin.
    Vector3 GetWorldPositionOnScreen(Vector3 screenPoint) const;
    /// Drops any drag and glides for 0.5 s, easing out, until the target lies under the middle of the
    /// screen. A glide under way bends toward the new target at the speed it has, so the camera never jerks.
    void CenterOn(Vector3 target);

protected:
    void OnUpdate() override;

private:
    /// From the speed it sets off with, or that of the glide before, to rest at the end.
    struct Glide {
        Vector3 from, to;
        Vector3 velocity;      ///< m/s at `from`
        float elapsed = 0.0f;  ///< s
    };

    void StopDrag();
    void StepGlide();
    Vector3 GlideVelocity() const;
    void Pan(Vector2 from, Vector2 to);
    void Zoom(float notches);

    Ref<Camera> _camera;
    Limits _limits;
    Vector3 _velocity;  ///< m/s of the rig, while it coasts
    bool _dragging = false;
    bool _pressOnInterface = false;
    std::optional<Glide> _glide;
};

}  // namespace velkor
