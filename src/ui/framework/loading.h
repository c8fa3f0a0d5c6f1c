#pragma once

#include "engine/scene/scene_object.h"
#include "ui/framework/game_state.h"

namespace velkor {

/// The panel that covers the screen, and the fade, while a race loads.
class Loading final : public Component, public ILoading {
public:
    /// One on the canvas, hidden.
    static Loading& Create();

    void Present() override { panel->SetActive(true); }
    void Dismiss() override { panel->SetActive(false); }

    Ref<SceneObject> panel;
};

void BuildLoading(Loading& loading);

}  // namespace velkor
