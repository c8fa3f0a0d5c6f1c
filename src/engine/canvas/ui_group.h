#pragma once

#include <algorithm>

#include "engine/canvas/ui_component.h"

namespace velkor {

/// Fades its object and everything below it together, and decides whether they take input.
class UIGroup final : public UIComponent {
public:
    /// The group of an object, which gets one if it has none.
    static UIGroup& Of(SceneObject& object) {
        auto* group = object.GetComponent<UIGroup>();
        return group ? *group : object.AddComponent<UIGroup>();
    }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

    bool interactable = true;   ///< false: the controls below are disabled, but still stop the pointer
    bool blocksPointer = true;  ///< false: the pointer passes through everything below

protected:
    void OnCreate() override { GetRect()._group = this; }
    void OnDestroy() override { GetRect()._group = nullptr; }

private:
    float _alpha = 1.0f;
};

}  // namespace velkor
