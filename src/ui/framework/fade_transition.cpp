/*
 * Runs each fade as a routine on a full-size overlay, and gives the caller a task that waits for
 * that routine.
 */
#include "ui/framework/fade_transition.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/waits.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

void BuildFadeTransition(FadeTransition& fade) {
    using namespace theme;
    Compose(fade, Area(Block(Colors::Ink).Fill().CatchesPointer().Opacity(0.0f).Hidden().Into(fade.overlay))
                      .Fill()
                      .OnLayer(SortLayer::Fade));
}

}  // namespace

FadeTransition& FadeTransition::Create() {
    return theme::Spawn(Service<Canvas>().Root(), BuildFadeTransition);
}

Task<> FadeTransition::StartTransition(float duration) {
    return Play(Fade(0.0f, 1.0f, duration));
}

Task<> FadeTransition::EndTransition(float duration) {
    return Play(Fade(1.0f, 0.0f, duration));
}

Task<> FadeTransition::Play(Routine fade) {
    const RoutineHandle fading = StartRoutine(std::move(fade));
    // The new handle is stored before the old fade is stopped. The wait below uses the local copy,
    // since a later call may replace `_fading`.
    std::exchange(_fading, fading).Stop();
    co_await fading;
}

Routine FadeTransition::Fade(float from, float to, float duration) {
    overlay->SetVisible(true);
    // A duration of 0 skips the loop, and with it the division.
    for (float timer = 0.0f; timer < duration; timer += Time::Delta()) {
        overlay->SetAlpha(Lerp(from, to, timer / duration));
        co_await NextFrame();
    }
    // The loop stops short of the target: fading in, 0.4 s of 0.5 s gives only 0.8.
    overlay->SetAlpha(to);
    overlay->SetVisible(to > 0.0f);
}

}  // namespace velkor
