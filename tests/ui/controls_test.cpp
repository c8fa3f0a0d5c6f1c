/*
 * Drives the canvas controls as a player would, with pointer, wheel and keys, and checks what they
 * report. The fixture builds a tree of nodes under the canvas root and steps a frame, after which
 * the test acts through ui and reads the controls through the Refs that Into filled. Buttons made
 * by Counting share one list of clicks, so a test sees both missing and unwanted clicks, in order.
 * The last tests run ViewCheck over views with deliberate faults and count the allocations of an
 * entering part.
 */
#include "engine/allocation/allocation_count.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/press_area.h"
#include "engine/canvas/text/label.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "tests/ui/ui_test_base.h"
#include "ui/templates/view_check.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

using namespace theme;
using testing::ElementsAre;
using testing::HasSubstr;

class Controls : public UITest {
protected:
    // Steps a frame after building, so the view has been through an update before a test looks for
    // its parts or points at them.
    UIRect& Show(const Node& node) {
        UIRect& rect = node.Build(Service<Canvas>().Root());
        Step();
        return rect;
    }

    // The handler keeps its own copy of the name, as it runs long after this call has returned.
    // The name serves both to find the button and to recognise its click.
    Node Counting(std::string name) {
        return SecondaryButton().Named(name).OnClick([this, name] { clicks.push_back(name); });
    }

    std::vector<std::string> clicks;
};

TEST_F(Controls, AClickNeedsPressAndReleaseOnAnEnabledButton) {
    Ref<Button> button;
    Ref<UIGroup> group;
    Show(Row(Gap::Large, Counting("A").Into(button), Counting("B").Disabled()).Opacity().Into(group));
    ui.Press("A");
    EXPECT_EQ(button->State(), ButtonState::Pressed);
    ui.Release();
    // The pointer still rests on the button after the release, so it goes back to highlighted and
    // not to its normal look.
    EXPECT_EQ(button->State(), ButtonState::Highlighted);
    ui.Click("B");
    // Pressed on one button and let go on another, this is a click on neither.
    ui.Drag(ui.Find("A").WorldCenter(), ui.Find("B").WorldCenter());

    ui.Press("A");
    // Input that is released as a whole ends the press without a click.
    Service<Input>().ReleaseAll();
    Step(2);
    // The group switches off the buttons inside it, though the button itself was never disabled.
    // Of all the attempts in this test only the first press and release may be in the list.
    group->interactable = false;
    ui.Click("A");
    EXPECT_EQ(button->State(), ButtonState::Disabled);
    EXPECT_THAT(clicks, ElementsAre("A"));
}

TEST_F(Controls, ASelectedTabWritesInInkOnItsBrightFaceAndInTextAgainOnceLeft) {
    Ref<Button> button;
    Show(Tab("Leagues", "glyph/star").Into(button));
    const Ref<Label> label = *button->Owner().GetComponentInChildren<Label>();
    // Taken before the tab is selected, so the last check asks for the very same colour back.
    const Color unselected = label->GetColor();
    button->SetSelected(true);
    Step();
    EXPECT_EQ(label->GetColor(), Colors::Ink) << "pale letters vanish on the accent";
    button->SetSelected(false);
    Step();
    EXPECT_EQ(label->GetColor(), unselected);
}

TEST_F(Controls, ABlockerCanHandItsClickToWhatLiesBelow) {
    Ref<UIGroup> blocker;
    // Opacity 0 makes the blocker invisible, yet it still takes the pointer. Its layer puts it
    // above the button, which is built after it.
    Show(Area()
             .Named("Blocker")
             .Fill()
             .CatchesPointer()
             .OnLayer(SortLayer::Tutorial)
             .Opacity(0)
             .Into(blocker));
    Show(Counting("A").Add(Area().Named("Inner").Fill().CatchesPointer()));
    EXPECT_FALSE(ui.CanClick("A"));

    // Hits are listed from the top down: the blocker, then the inner area, then the button that
    // holds it.
    const auto hits = Service<Canvas>().HitTest(ui.Find("A").WorldCenter());
    ASSERT_THAT(hits, ElementsAre(&ui.Find("Blocker"), &ui.Find("A/Inner"), &ui.Find("A")));
    // The inner area has no click handler, so the click must climb to its parent, the button. This
    // gives the first "A", and the ordinary click below gives the second.
    EXPECT_TRUE(Service<Canvas>().DeliverClick(*hits[1], {}));
    blocker->blocksPointer = false;
    ui.Click("A");
    EXPECT_THAT(clicks, ElementsAre("A", "A"));
}

TEST_F(Controls, PedalsTakeAFingerEachAndLetGoWhenHidden) {
    std::vector<Ref<PressArea>> pedals;
    // Into appends to the vector here, where other tests fill a single Ref.
    const auto pedal = [&](const char* name) {
        return Area().Named(name).Size(200).With<PressArea>().Into(pedals);
    };
    Show(Row(0, pedal("Brake"), pedal("Nitro")));
    int releases = 0;
    pedals[0]->Released.Connect([&](const PointerEvent&) { ++releases; });
    ui.Press("Brake", 1);
    ui.Press("Nitro", 2);
    // Lifting the second finger frees the pedal it held and leaves the first one pressed.
    ui.Release(2);
    EXPECT_TRUE(pedals[0]->IsPressed());
    EXPECT_FALSE(pedals[1]->IsPressed());
    // Hiding a held pedal and then lifting its finger must together report one release, neither
    // two nor none.
    pedals[0]->SetVisible(false);
    ui.Release(1);
    EXPECT_EQ(releases, 1);
}

TEST_F(Controls, AListScrollsByDragInertiaAndWheelWithoutClicking) {
    Node rows = Column(4);
    for (int i = 0; i < 40; ++i) rows.Add(Counting(std::to_string(i)));
    Ref<ScrollView> view;
    Show(VerticalScroll(rows).Size(400, 500).Into(view));
    // The seventh row starts out beyond the window of 500, so it cannot be hit.
    EXPECT_FALSE(ui.CanClick("6"));

    const Vector2 middle = ui.Find("Scroll").WorldCenter();
    // Dragging up moves the list towards its end, and the offset grows.
    ui.Drag(middle, middle + Vector2{0, 100});
    const float released = view->Offset();
    EXPECT_NEAR(released, 150, 20);
    // The list glides on after the release and has to come to a full stop, with a velocity of
    // exactly zero.
    Run(5);
    EXPECT_GT(view->Offset(), released + 100);
    EXPECT_EQ(view->Velocity(), Vector2::Zero);

    // Far more notches than the list is long. It must settle at the top, where the normalized
    // position is 1 and the offset 0.
    ui.TurnWheel("Scroll", 99);
    Run(1);
    EXPECT_EQ(view->NormalizedPosition().y, 1);
    // Pulled down at the top, the list yields to a negative offset while dragged and returns to 0
    // when let go.
    ui.Drag(middle, middle - Vector2{0, 100});
    EXPECT_LT(view->Offset(), 0);
    Run(2);
    EXPECT_EQ(view->Offset(), 0);

    // The list is back at its top, so Click has to bring the last row into view before pressing
    // it. The drags began over the rows too, and none of them may appear among the clicks.
    ui.Click("39");
    EXPECT_THAT(clicks, ElementsAre("39"));
}

TEST_F(Controls, TheWheelMovesOnlyTheListUnderThePointerBothWaysAndBouncesAtItsEnds) {
    // Rows carry the name of their list, as in "Left2", so that a name picks out one row although
    // both lists are alike.
    const auto list = [this](const std::string& name, Ref<ScrollView>& view) {
        Node rows = Column(4);
        for (int i = 0; i < 20; ++i) rows.Add(Counting(name + std::to_string(i)));
        return VerticalScroll(rows).Named(name).Size(400, 500).Into(view);
    };
    Ref<ScrollView> left, right;
    Show(Row(Gap::Large, list("Left", left), list("Right", right), Counting("Beside")));

    ui.TurnWheel("Beside", -3);
    Run(1);
    EXPECT_EQ(left->Offset(), 0);
    EXPECT_EQ(right->Offset(), 0);

    ui.TurnWheel("Left2", -3);  // over a row, the wheel goes to its list
    Run(1);
    EXPECT_GT(left->Offset(), 300);
    EXPECT_EQ(right->Offset(), 0);
    // Three notches down and two up leave the list about one notch from the top, on the way back
    // but not there yet.
    ui.TurnWheel("Left", 2);
    Run(1);
    EXPECT_GT(left->Offset(), 0);
    EXPECT_LT(left->Offset(), 200);

    // Against the top the list gives a little, then springs back without moving on.
    ui.TurnWheel("Left", 3);
    // The lowest offset is gathered frame by frame, because the spring has already brought the
    // list back by the end of the loop.
    float furthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        furthest = std::min(furthest, left->Offset());
    }
    EXPECT_LT(furthest, -5);
    EXPECT_EQ(left->Offset(), 0);
    EXPECT_EQ(left->Velocity(), Vector2::Zero);
}

TEST_F(Controls, ASliderFollowsThePointerWithinItsRange) {
    Ref<Slider> slider;
    Show(ValueSlider().Width(648).Into(slider));
    slider->SetRange(10, 20, true);
    std::vector<float> values;
    // Connected after SetRange, so the list holds just what the drag causes.
    slider->ValueChanged.Connect([&](float value) { values.push_back(value); });
    const Vector2 middle = ui.Find("Slider").WorldCenter();
    // The press in the middle gives 15. The move runs past the right end and gives 20, while its
    // vertical part counts for nothing.
    ui.Drag(middle, middle + Vector2{600, 200}, 1);
    EXPECT_THAT(values, ElementsAre(15, 20));
    // The pointer went 600 to the right, but the handle stops 200 from the middle, at the end of
    // its track.
    EXPECT_NEAR(ui.Find("Handle").WorldCenter().x, middle.x + 200, 0.1f);
}

TEST_F(Controls, ATextFieldEditsWholeCharactersAndUsesTheClipboard) {
    Ref<TextField> field;
    Show(InputBox().Into(field));
    field->characterLimit = 8;
    std::string submitted;
    field->Submitted.Connect([&](const std::string& text) { submitted = text; });
    // Typed before the field has the focus, so it must leave no trace.
    ui.Type("ignored");
    ui.Click("InputBox");
    ui.Type("Zoë!");
    // The caret moves to before the "!", and Backspace then removes the "ë" whole, though it is
    // two bytes in UTF-8.
    ui.TapKey(Key::Left);
    ui.TapKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "Zo!");

    ui.TapShortcut(Key::A);
    ui.TapShortcut(Key::X);
    EXPECT_EQ(Service<Clipboard>().Text(), "Zo!");
    // Pasting drops the line break and stops at the limit of 8, counted in characters: "<b>ñ2345"
    // is 8 characters but 9 bytes.
    Service<Clipboard>().SetText("<b>ñ\n23456789");
    ui.TapShortcut(Key::V);
    ui.TapKey(Key::Enter);
    EXPECT_EQ(submitted, "<b>ñ2345");
    // What the player typed is shown as it is, so the "<b>" stays visible and does not turn the
    // text bold.
    EXPECT_EQ(ui.TextOf("InputBox/Text"), submitted);

    ui.ClickAt({5, 5});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(Controls, TheCheckOfTemplatesSeesEachKindOfFault) {
    const ViewCheck check;
    UIRect& view =
        Show(Area(Body("no.such_key").Hidden(), Icon("icons/none"), Body().Showing("漢"),
                  Heading().Showing("Far too long").Width(40), SecondaryButton().At(Anchor::Right, {50, 0}),
                  PrimaryButton("general.confirm"),
                  Area(Heading().Showing("Under the cross").At(Anchor::TopRight, {-Gap::Tiny, 0}),
                       Heading().Showing("Clear").At(Anchor::TopLeft), CloseButton())
                      .Size(600, 200)
                      .At(Anchor::Center),
                  Plate(Gap::Small, Column(Gap::Small, Heading().Showing("A tall plate"),
                                           Heading().Showing("leans out"), Heading().Showing("of it")))
                      .Padding(Gap::Tiny, Gap::Tiny)
                      .At(Anchor::Top, {0, -Gap::Large}))
                 .Fill());
    // Faults come in the order of the nodes that cause them, and the hidden text with the unknown
    // key accounts for the first two. The confirm button, "Clear" and "of it" are there to show
    // that sound parts are not reported.
    EXPECT_THAT(
        check.FaultsOf(view.Owner()),
        ElementsAre(HasSubstr("no.such_key"), HasSubstr("its key has no text"), HasSubstr("icons/none"),
                    HasSubstr("cannot show"), HasSubstr("overflows"), HasSubstr("off the screen"),
                    HasSubstr("\"Under the cross\" runs under the close button"),
                    HasSubstr("\"A tall plate\" sticks out of the leaning box"),
                    HasSubstr("\"leans out\" sticks out of the leaning box")));
}

TEST_F(Controls, APartThatEntersTakesNoStorageWhenItFirstAppears) {
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    // As a pooled text of the race's HUD, built while the HUD is hidden, first appears in the middle of a
    // race.
    Show(Block(Colors::Muted).Size(40, 40).Entering({-40, 0}));  // the first tween of all readies the player
    Step(30);
    UIRect& hidden = Show(Column(Gap::Tiny).Hidden());
    Block(Colors::Muted).Size(40, 40).Entering({-40, 0}).Build(hidden);
    // Counted from here, so building the part may allocate, but showing it and starting its
    // entrance may not.
    const uint64_t before = AllocationCount();
    hidden.Owner().SetActive(true);
    EXPECT_EQ(AllocationCount() - before, 0u);
}

TEST_F(Controls, TheCheckOfTemplatesSeesAnAmountWithoutItsThousandsGrouped) {
    const ViewCheck check;
    // A name or a version is shown as given, and a time or a grouped amount has no run of four digits.
    UIRect& view = Show(Column(Gap::Tiny, Body().Showing("Win 12500 coins"), Body().Showing("+1250"),
                               Body().Showing("12,500 in 01:23.456"), Body().Showing("1.234.567"),
                               Body().Showing("<size=36>(52%)</size>"), PlayerName().Showing("Player1234"))
                            .At(Anchor::Center));
    // The longest run of digits in the accepted amounts is three, with commas or points between
    // the groups. "Player1234" has four in a row and passes all the same.
    EXPECT_THAT(check.FaultsOf(view.Owner()),
                ElementsAre(HasSubstr("\"Win 12500 coins\" writes thousands without grouping them"),
                            HasSubstr("\"+1250\" writes thousands without grouping them")));
}

}  // namespace
}  // namespace velkor
