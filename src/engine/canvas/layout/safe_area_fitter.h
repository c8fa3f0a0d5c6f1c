#pragma once

#include "engine/canvas/ui_component.h"
#include "engine/input/screen.h"
#include "engine/scene/world.h"

namespace velkor {

/// Keeps a child of a full-screen rectangle on the part of the screen that nothing covers.
class SafeAreaFitter final : public UIComponent {
protected:
    void OnEnable() override {
        Fit();
        _resized = Service<Screen>().Resized.Subscribe([this] { Fit(); });
    }
    void OnDisable() override { _resized.Reset(); }

private:
    void Fit() {
        const Screen& screen = Service<Screen>();
        const Vector2 perPixel{1.0f / screen.Size().x, 1.0f / screen.Size().y};
        GetRect().SetAnchors(Scale(screen.SafeArea().Min(), perPixel),
                             Scale(screen.SafeArea().Max(), perPixel));
    }

    Subscription _resized;
};

}  // namespace velkor
