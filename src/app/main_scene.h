#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace velkor {

class Camera;
class FadeTransition;
struct InputCalibrationData;
class Loading;
class MenuAudioPlayer;
class UIRect;

/// The boot scene, "Main": what the client finds in place as it starts. Its root, "App", is kept across
/// scenes and holds what the rest of the client is built around.
class MainScene final : public Component {
public:
    static constexpr const char* Name = "Main";
    static constexpr const char* RootName = "App";
    /// The camera that draws for screens that name none.
    static constexpr const char* ClearCameraTag = "ClearCamera";
    /// The interface's place on every camera stack. It draws nothing of the scene: the canvas paints
    /// itself over the last camera.
    static constexpr const char* UICameraTag = "UICamera";

    /// Once per world.
    static void Register();
    /// In single mode, at once; the root of the scene that it makes.
    static MainScene& Load();
    /// The root of the scene loaded last. Throws when there is none.
    static MainScene& Current();

    /// The menus' sounds, under the root's own transform: the one player that the screens and the
    /// navigator's changes of screen both reach.
    MenuAudioPlayer& CreateMenuAudioPlayer();

    Ref<UIRect> canvasRoot;
    Ref<FadeTransition> fadeTransition;
    Ref<Loading> loading;
    Ref<Camera> baseCamera;
    Ref<Camera> uiCamera;
    Ref<MenuAudioPlayer> menuAudioPlayer;
    std::shared_ptr<const InputCalibrationData> inputCalibration;
};

}  // namespace velkor
