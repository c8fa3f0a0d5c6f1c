/*
 * Counts down the time given to Show and hides the tip when it runs out.
 */
#include "screens/race/controls/control_tip.h"

#include "engine/canvas/ui_group.h"
#include "engine/scene/time.h"

namespace velkor {

namespace {
constexpr float FadeSeconds = 0.3f;
}

void ControlTip::Show(float seconds) {
    _secondsLeft = seconds > 0.0f ? seconds : DefaultSeconds;
    SetVisible(true);
}

void ControlTip::OnUpdate() {
    _secondsLeft -= Time::Delta();
    // Drops below 1 only in the last 0.3 s: 0.15 s left gives 0.5.
    UIGroup::Of(Owner()).SetAlpha(_secondsLeft / FadeSeconds);
    if (_secondsLeft <= 0.0f) SetVisible(false);
}

}  // namespace velkor
