/*
 * Frames a car within a rectangle of the screen and keeps a picture stretched behind it.
 * InstantiateCar has to come first, as it stores the world points that SetCamera fits by field of
 * view and then by lens shift. The background is fitted at the end of SetCamera and again in each
 * late update, so it follows changes of the lens or the screen.
 */
#include "art/showroom/matchmaking_camera_controller.h"

#include "art/showroom/matchmaking_camera_data.h"
#include "engine/canvas/drawing/sprite.h"
#include "engine/canvas/drawing/sprites.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/scene_object.h"
#include "foundation/module_data.h"
#include "graphics/framing/bounds_framing.h"

namespace velkor {
namespace {

/// Of the screen's width and height.
constexpr float VignetteReach = 0.75f;
/// Along the longer side of a background picture; the vignette softens what it loses on a larger screen.
constexpr int BackgroundPixels = 1024;

}  // namespace

MatchmakingCameraController::MatchmakingCameraController(Camera& camera, MeshDrawable& background,
                                                         SceneObject& carPivot)
    : _camera(camera),
      _background(background),
      _cameraFraming(camera.Owner().AddComponent<LensShift3DBoundsFraming>(camera)),
      _fovFraming(camera.Owner().AddComponent<FieldOfViewBoundsFraming>(camera)),
      _carPivot(carPivot) {}

void MatchmakingCameraController::InstantiateCar(const CarData& car, const CarLooks& looks) {
    SceneObject& instance = SpawnDisplayCar(car, *_carPivot, looks);
    // The matchmaking camera draws this layer alone, so the car's child objects need it as well as
    // its root.
    instance.SetLayerRecursive(UI3DLayer);
    // These are world positions taken once. If the pivot turns or moves afterwards, the framing
    // still uses the old ones.
    _worldPoints = MeshesAggregatedBounds::Of(instance).GetWorldPoints();
}

void MatchmakingCameraController::SetCamera(UIRect& referenceRect, const std::string& backgroundSprite) {
    // In this order, because a zoom would move the car off the centre that it had been given.
    _fovFraming->SetTargetFov(referenceRect, _worldPoints);
    _cameraFraming->Setup(referenceRect, _worldPoints);
    const Sprite* sprite = backgroundSprite.empty() ? nullptr : Service<Sprites>().Find(backgroundSprite);
    if (TexturePtr background = sprite ? sprite->ToTexture(BackgroundPixels) : nullptr)
        _background->OwnMaterial().Set("_BaseMap", std::move(background));
    // The framing has just changed the lens, so the background is fitted now and does not wait for
    // the late update.
    FitBackground();
}

void MatchmakingCameraController::FitBackground() {
    SetupCameraSize(*_camera);
    AccomodateBackground(*_camera, *_background, _camera->lensShift);
    SetupBackgroundMaterial(*_camera, _background->OwnMaterial());
}

void MatchmakingCameraController::SetupCameraSize(Camera& camera) {
    // The height stays and the width follows: a height of 24 at 16:9 gives about 42.7.
    camera.sensorSize.x = camera.Aspect() * camera.sensorSize.y;
}

void MatchmakingCameraController::AccomodateBackground(const Camera& camera, MeshDrawable& background,
                                                       Vector2 lensShift) {
    const float depth = camera.farClip * ModuleData::Load<MatchmakingCameraData>().backgroundDepth;
    // The field of view is the vertical one. At 28 degrees and a depth of 99 m the view is 2 × 99
    // × tan 14°, about 49.4 m high, and at 16:9 about 87.8 m wide.
    const float height = 2.0f * depth * std::tan(0.5f * camera.fieldOfView * DegToRad);
    const float width = height * camera.Aspect();
    background.GetTransform().SetLocalScale({width, height, 1.0f});
    // The lens shift is a share of the view, so 0.1 moves the picture by a tenth of its width. The
    // position is local and needs the background to be the camera's child.
    background.GetTransform().SetLocalPosition({lensShift.x * width, lensShift.y * height, depth});
}

void MatchmakingCameraController::SetupBackgroundMaterial(const Camera& camera, Material& material) {
    // On a screen of 1920 by 1080 the centre is (960, 1080) and the semi-axes are 1440 and 810.
    const Vector2 pixels = camera.PixelSize();
    material.Set("_Center", Vector4{0.5f * pixels.x, pixels.y, 0.0f, 0.0f});
    material.Set("_EllipsisSemiAxis",
                 Vector4{VignetteReach * pixels.x, VignetteReach * pixels.y, 0.0f, 0.0f});
}

}  // namespace velkor
