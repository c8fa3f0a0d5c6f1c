/*
 * Builds the boot scene in code: a root with the two cameras and the sound, and links to the
 * canvas, the fade and the loading panel. Register only stores the builder, which runs when the
 * scene is loaded, so Register must come before Load. Others reach the result through Current.
 */
#include "app/main_scene.h"

#include "data/input/input_calibration_data.h"
#include "engine/canvas/canvas.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "services/audio/core_audio_player.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/fade_transition.h"
#include "ui/framework/loading.h"
#include "ui/theme/tokens.h"

namespace velkor {
namespace {

Camera& CreateCamera(SceneObject& root, std::string name, std::string tag) {
    SceneObject& object = root.CreateChild(std::move(name));
    object.SetTag(std::move(tag));
    return object.AddComponent<Camera>();
}

void BuildMainScene() {
    SceneObject& root = SceneObject::Create(MainScene::RootName);
    // Lets the cameras and the sound survive the loading of the empty scene and of races.
    root.KeepAcrossScenes();
    auto& scene = root.AddComponent<MainScene>();
    scene.canvasRoot = Service<Canvas>().Root();
    scene.fadeTransition = FadeTransition::Create();
    scene.loading = Loading::Create();
    scene.inputCalibration = std::make_shared<InputCalibrationData>(InputCalibrationData::Load());

    Camera& base = CreateCamera(root, "Base camera", MainScene::ClearCameraTag);
    base.background = theme::Colors::Ink;
    base.showsSky = false;
    scene.baseCamera = base;
    Camera& overlay = CreateCamera(root, "UI camera", MainScene::UICameraTag);
    overlay.kind = CameraKind::Overlay;
    // An empty mask matches no layer, so this camera draws no objects of the scene.
    overlay.layerMask = 0;
    scene.uiCamera = overlay;

    root.CreateChild("Sound").AddComponent<CoreAudioPlayer>();
    scene.menuAudioPlayer = scene.CreateMenuAudioPlayer();
}

}  // namespace

void MainScene::Register() {
    Service<Scenes>().Register(Name, BuildMainScene);
}

MainScene& MainScene::Load() {
    Service<Scenes>().Load(Name);
    return Current();
}

// Needs the component to be attached already, since the child is made under its owner.
MenuAudioPlayer& MainScene::CreateMenuAudioPlayer() {
    return Owner().CreateChild("Menu audio").AddComponent<MenuAudioPlayer>();
}

MainScene& MainScene::Current() {
    auto* scene = SceneObject::FindComponent<MainScene>();
    // Throws instead of returning null, so a caller before the first load fails here.
    if (!scene) throw MissingObjectError();
    return *scene;
}

}  // namespace velkor
