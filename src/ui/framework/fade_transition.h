#pragma once

#include "engine/canvas/ui_group.h"
#include "ui/framework/game_state.h"

namespace velkor {

/// Fades an overlay in over the old screen and out over the new one. While it shows, it swallows all input.
/// A fade that is overtaken by another ends at once.
class FadeTransition final : public Component, public IStateTransition {
public:
    /// One on the canvas, above everything else.
    static FadeTransition& Create();

    Task<> StartTransition(float duration) override;
    Task<> EndTransition(float duration) override;

    Ref<UIGroup> overlay;

private:
    Task<> Play(Routine fade);
    Routine Fade(float from, float to, float duration);

    RoutineHandle _fading;
};

}  // namespace velkor
