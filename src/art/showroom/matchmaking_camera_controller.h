#pragma once

#include <string>

#include "art/showroom/display_car.h"
#include "engine/render/assets/texture.h"
#include "graphics/framing/meshes_aggregated_bounds.h"

namespace velkor {

class Camera;
class FieldOfViewBoundsFraming;
class LensShift3DBoundsFraming;
struct Material;
class UIRect;

/// The player's car behind the matchmaking screen. The car comes first, then the camera.
class IMatchmakingCarVisualController {
public:
    virtual ~IMatchmakingCarVisualController() = default;

    virtual void InstantiateCar(const CarData& car, const CarLooks& looks) = 0;
    /// The background is a sprite's name; none, or one that is not found, keeps the picture that is there.
    virtual void SetCamera(UIRect& referenceRect, const std::string& backgroundSprite) = 0;
};

/// Frames the car into a rectangle of the screen, before a vignetted picture. It sits on its camera.
class MatchmakingCameraController final : public Component, public IMatchmakingCarVisualController {
public:
    static constexpr const char* CameraTag = "MatchmakingCamera";
    /// The layer that the camera draws.
    static constexpr int UI3DLayer = 8;

    /// The background is a unit square below the camera.
    MatchmakingCameraController(Camera& camera, MeshDrawable& background, SceneObject& carPivot);

    void InstantiateCar(const CarData& car, const CarLooks& looks) override;
    void SetCamera(UIRect& referenceRect, const std::string& backgroundSprite) override;

private:
    void OnLateUpdate() override { FitBackground(); }
    void FitBackground();
    /// Gives the sensor the screen's aspect.
    static void SetupCameraSize(Camera& camera);
    /// Stretches the background over the view at its depth, centred on the shifted lens.
    static void AccomodateBackground(const Camera& camera, MeshDrawable& background, Vector2 lensShift);
    /// The vignette's centre and semi-axes, in pixels.
    static void SetupBackgroundMaterial(const Camera& camera, Material& material);

    Ref<Camera> _camera;
    Ref<MeshDrawable> _background;
    Ref<LensShift3DBoundsFraming> _cameraFraming;
    Ref<FieldOfViewBoundsFraming> _fovFraming;
    Ref<SceneObject> _carPivot;
    MeshesAggregatedBounds::Corners _worldPoints;
};

}  // namespace velkor
