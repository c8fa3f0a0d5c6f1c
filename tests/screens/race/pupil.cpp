/*
 * Plays a tutorial frame by frame: Play reads the tip and prompts on screen, waits as long as a
 * reader would, and passes the keys it wants down to Hold, which sends only changes to the input.
 */
#include "tests/screens/race/pupil.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "foundation/text/localizer.h"
#include "tests/car/keyboard_driver.h"
#include "tests/ui/ui_driver.h"

namespace velkor {
namespace {

constexpr double ReadingSeconds = 2.5;

}  // namespace

void Pupil::Play(ICar* car) {
    const std::string tip = _ui.IsVisible("TipText") ? _ui.TextOf("TipText") : "";
    if (!tip.empty() && (tips.empty() || tips.back() != tip)) {
        tips.push_back(tip);
        _tipShownAt = Time::Now();
    }
    const bool isChoosing = _ui.IsVisible("CurrentScheme");
    // With nothing to read the clock keeps restarting, so a prompt that appears later gets its
    // full reading time too.
    if (tip.empty() && !isChoosing) _tipShownAt = Time::Now();
    const bool hasRead = Time::Now() - _tipShownAt > ReadingSeconds;
    const int side = car ? KeyboardDriver::ChooseKey(*car) : 0;
    Hold(Key::A, side < 0);
    Hold(Key::D, side > 0);
    Hold(Key::S, tip == LocalizedText("tutorial.keep_braking") ||
                     (hasRead && tip == LocalizedText("tutorial.brake")));
    // Enter is wanted only while it is up, so it goes down one frame and up the next, and each
    // prompt gets a fresh press.
    Hold(Key::Enter,
         hasRead && (_ui.IsVisible("TapToContinue") || isChoosing) && !Service<Input>().IsHeld(Key::Enter));
    Hold(Key::Digit1, hasRead && _ui.IsVisible("TapNitro"));
}

void Pupil::Hold(Key key, bool held) {
    Input& input = Service<Input>();
    if (held == input.IsHeld(key)) return;
    held ? input.PressKey(key) : input.ReleaseKey(key);
}

}  // namespace velkor
