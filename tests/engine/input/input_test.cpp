/*
 * Feeds key, touch and mouse events to the input service and checks what it reports after each
 * Step. Events wait until a step takes them in, so queries between steps still see the previous
 * frame, and a press and release given together are spread over two frames.
 */
#include "engine/input/input.h"

#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

class InputTest : public WorldTest {
protected:
    Input& input = Service<Input>();
};

TEST_F(InputTest, ATapBetweenTwoFramesIsSeenAsAPressAndThenARelease) {
    input.TapKey(Key::Space);
    EXPECT_FALSE(input.IsHeld(Key::Space));
    Step();
    EXPECT_TRUE(input.WasPressed(Key::Space) && input.IsHeld(Key::Space));
    Step();
    EXPECT_TRUE(input.WasReleased(Key::Space) && !input.IsHeld(Key::Space));
    Step();
    EXPECT_FALSE(input.WasReleased(Key::Space));
}

TEST_F(InputTest, ARepeatingKeyIsTypedAgainButPressedOnce) {
    input.PressKey(Key::Backspace);
    Step();
    // A second press with no release between them is how a held key repeats.
    input.PressKey(Key::Backspace);
    Step();
    EXPECT_TRUE(input.WasTyped(Key::Backspace));
    EXPECT_FALSE(input.WasPressed(Key::Backspace));
}

TEST_F(InputTest, ATouchPassesThroughItsPhases) {
    input.BeginTouch(3, {10, 10});
    input.MoveTouch(3, {15, 10});
    input.MoveTouch(3, {30, 10});
    Step();
    // The moves are already waiting, yet the first frame shows only the start at (10, 10). The
    // next one merges both moves into a single delta, 30 - 10 = 20.
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(3)->position, Vector2(10, 10));
    Step();
    EXPECT_EQ(input.FindTouch(3)->delta, Vector2(20, 0));
    Step();
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Stationary);
    input.EndTouch(3, {30, 10});
    Step();
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Ended);
    Step();
    // An ended touch stays visible for one frame, then disappears.
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(InputTest, TheMouseIsATouchOnlyWhileHeldAndLosingTheFocusLetsGoOfEverything) {
    // Without a BeginTouch, a move only shifts the mouse position.
    input.MoveTouch(Input::MouseFinger, {5, 6});
    Step();
    EXPECT_EQ(input.MousePosition(), Vector2(5, 6));
    EXPECT_TRUE(input.Touches().empty());

    input.BeginTouch(Input::MouseFinger, {5, 6});
    input.PressKey(Key::W);
    Step();
    EXPECT_TRUE(input.IsMouseHeld());
    input.ReleaseAll();
    Step();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.WasReleased(Key::W));
}

}  // namespace
}  // namespace velkor
