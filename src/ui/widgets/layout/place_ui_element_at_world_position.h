/*
 * Moves its own rectangle each late update to where the camera sees the target, once Setup has
 * supplied both.
 */
#pragma once

#include "engine/canvas/ui_component.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/transform.h"

namespace velkor {

/// Keeps a floating element over an object of the scene.
class PlaceUIElementAtWorldPosition final : public UIComponent {
public:
    void Setup(SceneObject& target, Camera& gameCamera) {
        _target = target;
        _gameCamera = gameCamera;
        SetVisible(true);
    }

private:
    void OnLateUpdate() override {
        // Nothing to follow until Setup has run.
        if (!_target || !_gameCamera) return;
        const Vector3 onScreen = _gameCamera->WorldToScreen(_target->GetTransform().Position());
        // Depth is dropped, and screen coordinates serve directly as the canvas's world position,
        // so the two must match.
        GetRect().SetWorldPosition({onScreen.x, onScreen.y});
    }

    Ref<SceneObject> _target;
    Ref<Camera> _gameCamera;
};

}  // namespace velkor
