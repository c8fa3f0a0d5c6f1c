/*
 * Turns held keys into the scheme's flags on each update, and shows the explanation of the keys
 * for a limited time.
 */
#include "screens/race/controls/keyboard_input_view.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace velkor {

namespace {
constexpr float ReadingSeconds = 10.0f;  // through the countdown and into the race
}

// A duration of zero or less falls back to ReadingSeconds.
void KeyboardInputView::ShowControlTips(float tipDuration, bool, bool) {
    explanationTip->Show(tipDuration > 0.0f ? tipDuration : ReadingSeconds);
}

void KeyboardInputView::OnUpdate() {
    const Input& input = Service<Input>();
    const auto held = [&](Key letter, Key arrow) { return input.IsHeld(letter) || input.IsHeld(arrow); };
    left = held(Key::A, Key::Left);
    right = held(Key::D, Key::Right);
    brake = held(Key::S, Key::Down) || input.IsHeld(Key::Space);
    // Without keyboardAccel, accel is the opposite of brake. With it the two are independent, so
    // holding W and S sets both.
    accel = keyboardAccel ? held(Key::W, Key::Up) : !brake;
    isDragging = left || right;
}

}  // namespace velkor
