/*
 * Puts the tutorial's blockers and its pointing hand on a live canvas and checks what a player can
 * press, read and see. The fixture lays a real button under them and counts its clicks, while the
 * callbacks given to a blocker count its own presses and the end of its pages. A test makes a
 * gadget through the factory, presents it, steps some frames so that it is up, clicks through
 * `ui`, and compares the counters. Where a test goes through several blockers, it dismisses one
 * before making the next, since they would stand over the same button.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/input/screen.h"
#include "engine/scene/time.h"
#include "foundation/text/localizer.h"
#include "progression/ftue/tutorial_blocker.h"
#include "progression/ftue/tutorial_hand.h"
#include "tests/screens/screen_test_base.h"

namespace velkor {
namespace {

/// A button in the lower left quarter of the screen, under whatever gadget a test puts over it.
class TutorialGadgets : public ScreenTest {
protected:
    TutorialGadgets() {
        target = &UIRect::Create("Target", &Service<Canvas>().Root());
        target->Pin({0.25f, 0.25f});
        target->SetSize({240.0f, 120.0f});
        target->Owner().AddComponent<Button>();
        Step(2);
        subscriptions += target->Owner().GetComponent<Button>()->Clicked.Subscribe([this] { ++clicks; });
    }

    // The factory hands out the interface, and the cast reaches the controller that has Present
    // and Dismiss. `made` has to be a TutorialBlockerController: for another kind the cast gives
    // null, which the next line would dereference. The two steps let the blocker come up before a
    // test clicks or reads.
    std::shared_ptr<TutorialBlockerController> Present(std::shared_ptr<ITutorialBlockerController> made) {
        auto blocker = std::dynamic_pointer_cast<TutorialBlockerController>(made);
        blocker->Present(false);
        Step(2);
        return blocker;
    }

    // Well clear of the target, which reaches 120 to each side of its centre and 60 up and down in
    // its own units.
    Vector2 Outside() const { return target->WorldCenter() + Vector2{400.0f, 300.0f}; }

    UIRect* target = nullptr;
    // Clicks that reached the button itself, against `pressed`, which counts the blocker's own
    // callback. Comparing the two tells whether a blocker swallowed a press or let it through.
    int clicks = 0;
    int pressed = 0;
    // Calls of the callback that a blocker makes when its last page is up.
    int finished = 0;
    // Members are destroyed in reverse order, so this goes before the counters that its callback
    // writes to.
    Subscriptions subscriptions;
};

// Clicks once for each case. A capture blocker reports a click on its highlight but keeps it from
// the button (1 and 0), a by-pass one reports it and lets the button have it too (1 and 1). With
// no target nothing is framed, so the same spot gives 0 and 0. The click-anywhere blocker reports
// a click at both places and passes on neither.
TEST_F(TutorialGadgets, EachBlockerLetsThroughWhatItShould) {
    enum Kind { Capture, ByPass, ByPassWithoutHighlight, ClickAnywhere };
    struct Case {
        const char* name;
        Kind kind;
        bool inside;
        int pressed, clicks;
    };
    for (const Case& c : {Case{"capture, on the highlight", Capture, true, 1, 0},
                          Case{"capture, elsewhere", Capture, false, 0, 0},
                          Case{"by-pass, on the highlight", ByPass, true, 1, 1},
                          Case{"by-pass, elsewhere", ByPass, false, 0, 0},
                          Case{"by-pass with nothing framed", ByPassWithoutHighlight, true, 0, 0},
                          Case{"click-anywhere, elsewhere", ClickAnywhere, false, 1, 0},
                          Case{"click-anywhere, on the highlight", ClickAnywhere, true, 1, 0}}) {
        SCOPED_TRACE(c.name);
        // The counters belong to the fixture and would otherwise carry over from the case before.
        pressed = clicks = 0;
        const auto press = [this] { ++pressed; };
        std::shared_ptr<ITutorialBlockerController> made;
        switch (c.kind) {
            case Capture:
                made = factory.CreateTutorialCaptureClickBlocker(*target, press, nullptr, {"A"}, "");
                break;
            case ByPass:
                made = factory.CreateTutorialByPassClickBlocker(target, press, nullptr, {"A"}, "");
                break;
            case ByPassWithoutHighlight:
                made = factory.CreateTutorialByPassClickBlocker(nullptr, press, nullptr, {}, "");
                break;
            case ClickAnywhere:
                made = factory.CreateTutorialClickAnywhereBlocker(*target, press, nullptr, {"A"}, "");
                break;
        }
        const auto blocker = Present(made);
        ui.ClickAt(c.inside ? target->WorldCenter() : Outside());
        Step(2);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(clicks, c.clicks) << "the button under the blocker";
        // Left up, this blocker would still cover the button when the next case clicks.
        blocker->Dismiss();
        Step(2);
    }
}

TEST_F(TutorialGadgets, ABypassBlockerReportsItsButtonPressedByAKeyAsATouchOnIt) {
    const auto blocker =
        Present(factory.CreateTutorialByPassClickBlocker(target, [this] { ++pressed; }, nullptr, {"A"}, ""));
    // The touch sets off both the blocker and the button under it and must still be reported once;
    // the direct call below goes past the canvas and must be reported as well. So both counters
    // end at 2, where a touch reported twice would make `pressed` 3.
    ui.ClickAt(target->WorldCenter());
    Step(2);
    target->Owner().GetComponent<Button>()->Click();  // as the key that stands for it does
    Step(2);
    EXPECT_EQ(pressed, 2) << "once for the touch, once for the key";
    EXPECT_EQ(clicks, 2);
}

// Goes through four blockers. `done` is called as the last page comes up, with or without a
// target. What differs is the button: with a target Continue is gone by then, and without one it
// stays and calls `done` again at each press.
TEST_F(TutorialGadgets, PagesTurnOnContinueAndTheLastOneWithATargetAsksForThePressInstead) {
    const auto done = [this] { ++finished; };
    const auto blocker = Present(
        factory.CreateTutorialCaptureClickBlocker(*target, nullptr, done, {"One", "Two", "Three"}, "Tap it"));
    EXPECT_TRUE(ui.Shows("One"));
    EXPECT_FALSE(ui.IsVisible("TapHint"));
    ui.Click("Continue");
    EXPECT_TRUE(ui.Shows("Two"));
    EXPECT_EQ(finished, 0);
    ui.Click("Continue");
    EXPECT_TRUE(ui.Shows("Three"));
    EXPECT_EQ(finished, 1) << "as the last page comes on screen";
    EXPECT_FALSE(ui.IsVisible("Continue"));
    EXPECT_EQ(ui.TextOf("TapHint"), "Tap it");
    EXPECT_TRUE(ui.IsVisible("Frame"));
    blocker->Dismiss();

    // A single page with a target needs no turn: it is finished before the step has presented it.
    finished = 0;
    const auto single = factory.CreateTutorialByPassClickBlocker(target, nullptr, done, {"Only"}, "");
    EXPECT_EQ(finished, 1);
    Present(single);
    EXPECT_FALSE(ui.IsVisible("Continue"));
    EXPECT_TRUE(ui.Shows("Only"));
    EXPECT_FALSE(ui.IsVisible("TapHint"))
        << "only the target goes on, where the hand points: no tap elsewhere";
    // `single` is still held by the factory's interface, since the result of Present was dropped,
    // so it takes a cast to reach Dismiss.
    std::dynamic_pointer_cast<IViewController>(single)->Dismiss();
    // Where any tap goes on, the page says so.
    const auto anywhere =
        Present(factory.CreateTutorialClickAnywhereBlocker(*target, nullptr, done, {"Only"}, ""));
    EXPECT_EQ(ui.TextOf("TapHint"), LocalizedText("tutorial.tap_to_continue"));
    anywhere->Dismiss();

    // Without one, the page is finished by its continue button, at each press while the step leaves it up:
    // the step, not the blocker, takes the message away.
    finished = 0;
    const auto untargeted =
        Present(factory.CreateTutorialByPassClickBlocker(nullptr, nullptr, done, {"One", "Two"}, ""));
    EXPECT_EQ(finished, 0);
    ui.Click("Continue");
    EXPECT_TRUE(ui.Shows("Two"));
    EXPECT_EQ(finished, 1);
    // The turn to page Two has counted one already, so two more presses make 2 and then 3 while
    // the page stays.
    for (const int presses : {2, 3}) {
        ui.Click("Continue");
        EXPECT_EQ(finished, presses);
        EXPECT_TRUE(ui.Shows("Two"));
    }
}

TEST_F(TutorialGadgets, TheMessageStandsInTheCornerAcrossTheScreenFromItsTarget) {
    const Vector2 screen = Service<Screen>().Size();
    for (const Vector2 place :
         {Vector2{0.2f, 0.2f}, Vector2{0.8f, 0.2f}, Vector2{0.2f, 0.8f}, Vector2{0.8f, 0.8f}}) {
        SCOPED_TRACE(fmt::format("{} {}", place.x, place.y));
        target->Pin(place);
        Step(2);
        const auto blocker =
            Present(factory.CreateTutorialCaptureClickBlocker(*target, nullptr, nullptr, {"A"}, ""));
        Step(30);  // past its entrance
        const Vector2 message = ui.Find("Message").WorldCenter();
        // Comparing two bools checks both directions at once. For a target at (0.2, 0.8) the
        // message's centre must have an x above half the screen's and a y not above half.
        EXPECT_EQ(message.x > screen.x / 2, place.x < 0.5f);
        EXPECT_EQ(message.y > screen.y / 2, place.y < 0.5f);
        EXPECT_FALSE(ui.Find("Message").WorldBounds().Overlaps(target->WorldBounds()));
        blocker->Dismiss();
    }
}

TEST_F(TutorialGadgets,
       TheHandFliesUnseenForASecondThenPressesItsTargetFromBesideItPointingAwayFromTheMiddle) {
    auto hand = std::dynamic_pointer_cast<TutorialHandController>(factory.CreateTutorialHand());
    hand->GoToPosition(*target);
    TutorialHandView& view = hand->GetView();
    float elapsed = 0.0f;
    // `elapsed` grows by whole frames, so the last check falls up to one frame after 0.95 s. The
    // bound stays short of the full second to leave room for that.
    while (elapsed < 0.95f) {
        Step();
        elapsed += Time::Delta();
        ASSERT_EQ(view.Alpha(), 0.0f) << elapsed << " s into the flight";
    }
    // Goes on with the same clock, so the time counts from the start of the flight, and a little
    // over it lets the hand arrive.
    while (elapsed < TutorialHandView::FlightSeconds + 0.1f) {
        Step();
        elapsed += Time::Delta();
    }
    EXPECT_EQ(view.Alpha(), 1.0f);
    EXPECT_TRUE(target->WorldBounds().Contains(view._handRect->WorldPosition())) << "the finger on it";
    EXPECT_FALSE(target->WorldBounds().Contains(view._handRect->WorldCenter()))
        << "the hand's body beside it, where it covers none of its label";
    // The target lies down and to the left of the middle, so the finger points that way.
    EXPECT_GT(view._handRect->Rotation(), 90.0f);
    EXPECT_LT(view._handRect->Rotation(), 180.0f);
    hand->Dismiss();
}

}  // namespace
}  // namespace velkor
