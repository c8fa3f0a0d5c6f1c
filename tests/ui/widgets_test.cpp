
/*
 * Shows one widget at a time on the canvas, changes it or plays it with the driver, and compares
 * what it displays with numbers worked out by hand. Show builds a node under the canvas root and
 * lays it out at once, so sizes can be read without a frame; what depends on time or on a widget's
 * own update needs Run or Step first. Widgets stay on the canvas after Show, which matters to the
 * tests that build several in a loop and look them up by name.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_group.h"
#include "engine/input/screen.h"
#include "tests/ui/ui_test_base.h"
#include "ui/widgets/cars/panel_car_abstract.h"
#include "ui/widgets/controls/double_slider.h"
#include "ui/widgets/controls/multi_graphic_button.h"
#include "ui/widgets/effects/background_fader.h"
#include "ui/widgets/effects/custom_gradient_effect.h"
#include "ui/widgets/effects/gradient_effect.h"
#include "ui/widgets/effects/ui_border.h"
#include "ui/widgets/effects/ui_mesh_renderer.h"
#include "ui/widgets/labels/cyclic_lettering.h"
#include "ui/widgets/labels/digit_label.h"
#include "ui/widgets/layout/place_ui_element_at_world_position.h"
#include "ui/widgets/layout/safe_area_utils.h"
#include "ui/widgets/layout/self_sizing_layouts.h"
#include "ui/widgets/layout/snap_scroll.h"
#include "ui/widgets/scroll_to_center.h"
#include "ui/widgets/tweens/tween_trophy_reward_slider.h"

namespace velkor {
namespace {

using namespace theme;
using testing::ElementsAre;
using testing::Pair;

class Widgets : public UITest {
protected:
    template <class T>
    T& Show(Node node) {
        // The node fills this reference while it is built, so T must be what the node puts into
        // it.
        Ref<T> found;
        node.Into(found).Build(Service<Canvas>().Root()).RebuildLayout();
        return *found;
    }

    // Gives the mesh as the graphic has it now, effects included, so a test calls it again after a
    // change. The widget must sit on a rectangle with a graphic.
    static const UIMesh& MeshOf(UIComponent& widget) {
        return widget.GetRect().GetGraphic()->CurrentMesh(1.0f);
    }

    // Linear easing makes half the time half the way, which the checks in mid-play count on.
    const TweenCommon::BasicTweenInfo oneSecond{.easeType = Ease::Linear};
};

TEST_F(Widgets, ATweenComponentPlaysWhenShownAndRewindsWhenHidden) {
    auto& tween = Show<TweenRotation>(Area().With<TweenRotation>(10.0f, 720.0f, oneSecond));
    int completions = 0;
    tween.OnCompleted.Connect([&] { ++completions; });
    Run(0.5);
    // The second number is an amount to turn, not a final angle: 10 + 720 / 2 is 370. At 720
    // degrees a second, the tolerance of 20 allows for about a thirty-sixth of a second.
    EXPECT_NEAR(tween.GetRect().Rotation(), 370.0f, 20.0f);
    tween.SetVisible(false);
    EXPECT_EQ(tween.GetRect().Rotation(), 10.0f);
    // The next play ends at 10 - 30 = -20. It is also the only one to complete, since hiding cut
    // the first one short.
    tween.end = -30.0f;
    tween.SetVisible(true);
    Run(2.0);
    EXPECT_EQ(tween.GetRect().Rotation(), -20.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Widgets, ACompletedTweenComponentPlaysAgain) {
    UIRect& block = Show<UIRect>(Block(Color::White).Size(100.0f).At(Anchor::Center));
    UIRect& group = Show<UIRect>(Area().Opacity());
    // Pairs each tween with a way to read what it drives. The values run from 0.2 to 0.8 in each
    // case, so one loop can check them with the same numbers.
    const std::pair<TweenCommon&, std::function<float()>> cases[] = {
        {block.Owner().AddComponent<TweenAlpha>(0.2f, 0.8f, oneSecond, false),
         [&] { return block.GetGraphic()->Alpha(); }},
        {group.Owner().AddComponent<TweenAlpha>(0.2f, 0.8f, oneSecond, false),
         [&] { return group.Group()->Alpha(); }},
        {block.Owner().AddComponent<TweenPosition>(Vector2{0.2f, 0}, Vector2{0.8f, 0}, oneSecond, false),
         [&] { return block.Position().x; }},
        {block.Owner().AddComponent<TweenScale>(Vector2{1, 0.2f}, Vector2{1, 0.8f}, oneSecond, false),
         [&] { return block.Scale().y; }}};
    for (const auto& [tween, value] : cases) {
        int completions = 0;
        const Subscription counting = tween.OnCompleted.Subscribe([&] { ++completions; });
        for (int pass = 1; pass <= 2; ++pass) {
            tween.Play();
            // Play must put the start value back at once, before any frame; on the second pass the
            // value is still 0.8 from the first.
            EXPECT_FLOAT_EQ(value(), 0.2f);
            Run(0.5);
            EXPECT_NEAR(value(), 0.5f, 0.03f);
            // Brings the total to 1.1 seconds, a little past the end, and the completion must be
            // counted once per pass.
            Run(0.6);
            EXPECT_FLOAT_EQ(value(), 0.8f);
            EXPECT_EQ(completions, pass);
        }
    }
}

TEST_F(Widgets, TheSliderTweenFollowsItsLatestTarget) {
    auto& slider = Show<Slider>(ProgressBar());
    auto& tween = slider.Owner().AddComponent<TweenTrophyRewardSlider>(slider, oneSecond);
    // The second target lies below the first, so the bar has to run backwards from where it
    // stopped.
    for (const float ratio : {0.8f, 0.3f}) {
        tween.Play(ratio);
        Run(1.1);
        EXPECT_FLOAT_EQ(slider.Value(), ratio);
    }
}

TEST_F(Widgets, TheMarqueeCoversItsWindowWithoutPilingUpCopies) {
    auto& marquee = Show<CyclicLettering>(Widget(BuildCyclicLettering).Width(500.0f));
    // Gives the number of active labels after one frame, which is how copies left over from an
    // earlier message would show.
    const auto setUp = [&](const char* message) {
        marquee.SetMessage(message);
        marquee.SetupAnimation();
        Step();
        return marquee.GetRect().ActiveChildren().size();
    };
    EXPECT_EQ(setUp(""), 1u);
    EXPECT_EQ(setUp("A message that is a good deal wider than its window"), 2u);
    // The same message set twice must reuse its labels, however many the window needs.
    const size_t labels = setUp("New reward ");
    EXPECT_EQ(setUp("New reward "), labels);
    for (int second = 0; second < 12; ++second) {
        Run(1.0);
        float covered = 0.0f;
        const Rect window = marquee.GetRect().WorldBounds();
        // Adds up the parts of the labels inside the window. A gap would make the sum smaller than
        // the window, and overlapping copies would make it larger.
        for (UIRect* label : marquee.GetRect().ActiveChildren())
            covered += label->WorldBounds().Intersection(window).width;
        EXPECT_NEAR(covered, window.width, 3.0f);
    }
}

TEST_F(Widgets, TheDoubleSliderFillsOneBarAfterTheOther) {
    const struct {
        float split, value, first, second;
    } cases[] = {{0.3f, 0.15f, 0.5f, 0}, {0.3f, 0.65f, 1, 0.5f}, {0, 0.4f, 0, 0.4f}, {1, 0.4f, 0.4f, 0}};
    for (const auto& [split, value, first, second] : cases) {
        auto& slider = Show<DoubleSlider>(DoubleBar(split));
        slider.SetValue(value);
        const auto bars = slider.Owner().GetComponentsInChildren<Slider>();
        EXPECT_FLOAT_EQ(bars[0]->Value(), first);
        EXPECT_FLOAT_EQ(bars[1]->Value(), second);
    }
}

TEST_F(Widgets, TheCarouselSettlesOnAnElementAfterATapOrADrag) {
    auto& scroll = Show<SnapScroll>(Area().Size(1000.0f, 200.0f).With<SnapScroll>());
    // Passed with std::ref so that the layout gets the rectangle itself and not a copy.
    Node row = Node().With<AutoPaddingHorizontalLayout>(std::ref(scroll.GetRect()), 20.0f);
    for (int i = 0; i < 5; ++i)
        row.Add(Area(Block(Color::White).Fill())
                    .Named(fmt::format("Card{}", i))
                    .Size(i == 1 ? 200.0f : 300.0f, 200.0f));
    scroll.SetContent(row.Build(scroll.GetRect()));
    scroll.scaler = {.threshHold = 200.0f, .bigScale = 1.5f, .smallScale = 1.0f};
    std::vector<std::pair<int, int>> changes;
    scroll.SelectedElementChanged.Connect([&](int from, int to) { changes.emplace_back(from, to); });
    const Vector2 middle = scroll.GetRect().WorldCenter();
    // Waits for the movement to settle, then checks the card's place and the scale of its child;
    // the card itself is not the one that grows.
    const auto expectCentred = [&](const char* name) {
        Run(3.0);
        EXPECT_NEAR(ui.Find(name).WorldCenter().x, middle.x, 1.0f) << name;
        EXPECT_NEAR(ui.Find(name).ActiveChildren()[0]->Scale().x, 1.5f, 0.01f) << name;
    };
    expectCentred("Card0");
    ui.ClickAt(ui.Find("Card1").WorldCenter());
    expectCentred("Card1");
    // Both drags cover 50 pixels. Over 100 frames that is half a pixel a frame, and the carousel
    // falls back to Card1; over 12 frames it is about 4, and it goes on to Card2.
    ui.Drag(middle, middle + Vector2{-50.0f, 0.0f}, 100);
    expectCentred("Card1");
    ui.Drag(middle, middle + Vector2{-50.0f, 0.0f}, 12);
    expectCentred("Card2");
    // The slow drag ended where it began and so reported no change.
    EXPECT_THAT(changes, ElementsAre(Pair(0, 1), Pair(1, 2)));
    scroll.SnapToTarget(9, true);
    // The position goes to the start, but the selected element is still the one chosen before.
    EXPECT_EQ(scroll.NormalizedPosition().x, 0.0f) << "no element of that number: the start";
    EXPECT_EQ(scroll.SelectedElement(), 2);
}

TEST_F(Widgets, ScrollingToTheCentreOfContentThatFitsStaysPut) {
    auto& view = Show<ScrollView>(
        Layers(VerticalScroll(Column(0.0f, Area().Named("Item").Height(100.0f), Area().Height(300.0f))))
            .Size(400.0f));
    ScrollToCenter(view, ui.Find("Item"));
    // Items of 100 and 300 just fill the view of 400, so there is nothing to scroll.
    EXPECT_EQ(view.Offset(), 0.0f);
}

TEST_F(Widgets, ScrollingToTheCentreBringsAnItemToTheMiddleOrStopsAtAnEnd) {
    // Five items of 100 in a view of 200: the content scrolls 300, and the middle one can be centred.
    const struct {
        UIAxis axis;
        int item;
        // The offset is the item's middle less half the view: 250 - 100 = 150 for item 2. Item 4
        // would need 350 and stops at 300, and item 0 would need -50 and stops at 0.
        float offset;
    } cases[] = {{UIAxis::Horizontal, 2, 150.0f}, {UIAxis::Horizontal, 4, 300.0f},
                 {UIAxis::Horizontal, 0, 0.0f},   {UIAxis::Vertical, 2, 150.0f},
                 {UIAxis::Vertical, 4, 300.0f},   {UIAxis::Vertical, 0, 0.0f}};
    int shown = 0;
    for (const auto& [axis, item, offset] : cases) {
        // Views of earlier cases are still on the canvas, so each case has its own names, such as
        // View1Item4.
        const std::string prefix = "View" + std::to_string(shown++) + "Item";
        Node items = axis == UIAxis::Horizontal ? Row(0.0f) : Column(0.0f);
        for (int i = 0; i < 5; ++i) items.Add(Area().Named(prefix + std::to_string(i)).Size(100.0f));
        auto& view = Show<ScrollView>(
            Layers(axis == UIAxis::Horizontal ? HorizontalScroll(items) : VerticalScroll(items))
                .Size(200.0f));
        // A distance is taken as a part of the 300 that can be scrolled: -30 / 300 is -0.1.
        EXPECT_FLOAT_EQ(NormalizeScrollDistance(view, -30.0f), -0.1f);
        view.SetNormalizedPosition({0.5f, 0.5f});
        // The second call starts from the place reached by the first and must not move on from it.
        for (const char* pass : {"", ", again"}) {
            ScrollToCenter(view, ui.Find(prefix + std::to_string(item)));
            EXPECT_NEAR(view.Offset(), offset, 0.01f) << prefix << item << pass;
        }
    }
}

TEST_F(Widgets, TheGridSharesOutItsRectangleAndFollowsItsSize) {
    auto& grid = Show<BetterGridLayout>(
        Area().With<BetterGridLayout>(BetterGridLayout::Constraints{0, 3, 2.0f}).Size(620.0f, 100.0f));
    grid.SetSpacing({10.0f, 10.0f});
    Step(2);
    // Three cells of 200 and two gaps of 10 make up the width of 620.
    EXPECT_EQ(grid.CellSize(), Vector2(200.0f, 100.0f));
    grid.SetConstraint(GridLayout::Constraint::FixedColumnCount, 2);
    grid.GetRect().SetWidth(210.0f);
    Step(2);
    // Two columns with one gap of 10 in 210 leave 100 for each.
    EXPECT_EQ(grid.CellSize(), Vector2(100.0f, 200.0f));
}

TEST_F(Widgets, TheBorderIsOneClosedBandInsideItsRectangle) {
    const struct {
        float radius, width;
        size_t pairs;
    } cases[] = {{5, 10, 21}, {10, 10, 17}, {20, 4, 17}};
    for (const auto& [radius, width, pairs] : cases) {
        auto& border =
            Show<UIBorder>(Area().With<UIBorder>(BorderStyle{radius, 2, width}).Size(200.0f, 100.0f));
        const auto& vertices = MeshOf(border).vertices;
        // Vertices come in pairs across the band. This one has to stop the test, as the lines
        // below index by the count.
        ASSERT_EQ(vertices.size(), 2 * pairs);
        // The last pair lies on the first, which closes the band.
        EXPECT_NEAR(Distance(vertices[0].position, vertices[2 * pairs - 2].position), 0.0f, 1e-3f);
        EXPECT_NEAR(Distance(MeshOf(border).Bounds().Size(), Vector2{200.0f, 100.0f}), 0.0f, 1e-3f);
        // The rectangle runs from -100 to 100, so the second vertex of a pair is on the inner
        // edge, one width in from the left.
        EXPECT_NEAR(vertices[1].position.x, -100.0f + width, 1e-3f);
    }
}

TEST_F(Widgets, TheBordersTextureRunsRoundTheBand) {
    const BorderStyle style{.texture = std::make_shared<Texture>(TextureShape{}), .tiling = {2.0f, 8.0f}};
    const auto& vertices = MeshOf(Show<UIBorder>(Area().With<UIBorder>(style).Size(200.0f))).vertices;
    // Along the band the texture coordinate may never step back, or the picture would fold over at
    // a corner.
    EXPECT_TRUE(std::ranges::is_sorted(vertices, {}, [](const UIVertex& vertex) { return vertex.uv.x; }));
    EXPECT_EQ(vertices[1].uv, Vector2(0.0f, 2.0f));
    // The end lies just past the 8 repeats of the tiling, by less than a tenth.
    EXPECT_GT(vertices.back().uv.x, 8.0f);
    EXPECT_LT(vertices.back().uv.x, 8.1f);
}

TEST_F(Widgets, AMeshOnTheCanvasFollowsItsEdits) {
    const auto mesh = std::make_shared<Mesh>();
    mesh->Edit().vertices.resize(3);
    mesh->Edit().indices = {0, 1, 2};
    auto& renderer = Show<UIMeshRenderer>(Area().With<UIMeshRenderer>(mesh));
    EXPECT_THAT(MeshOf(renderer).indices, ElementsAre(0, 1, 2));
    // Edited after it was shown, so a frame has to pass before the canvas has it. The depth of 50
    // is dropped.
    mesh->Edit().vertices[2].position = {30.0f, 40.0f, 50.0f};
    Step();
    EXPECT_EQ(MeshOf(renderer).vertices[2].position, Vector2(30.0f, 40.0f));
}

TEST_F(Widgets, AButtonOfSeveralGraphicsTintsThoseAndNotItsOwn) {
    auto& button = Show<MultiGraphicButton>(Block(Color::White).Size(100.0f).With<MultiGraphicButton>());
    for (int i = 0; i < 2; ++i) Block(Color::White).Into(button.targetImages).Build(button.GetRect());
    button.SetInteractable(false);
    // Gives the change of tint time to finish.
    Run(0.2);
    for (const auto& image : button.targetImages) EXPECT_FLOAT_EQ(image->Tint().a, button.colors.disabled.a);
    // The button sits on a graphic of its own, which must keep its colour.
    EXPECT_EQ(button.GetRect().GetGraphic()->Tint(), Color::White);
}

TEST_F(Widgets, APinnedElementFollowsItsTargetForAsLongAsThereIsOne) {
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    SceneObject& target = SceneObject::Create("Target");
    auto& pin = Show<PlaceUIElementAtWorldPosition>(
        Area().Size(50.0f).At(Anchor::Center).With<PlaceUIElementAtWorldPosition>().Hidden());
    pin.Setup(target, camera);
    const Vector3 place{2.0f, 1.0f, 10.0f};
    // Worked out before the target moves there, from the same camera that the pin was given.
    const Vector2 onScreen = camera.WorldToScreen(place).Xy();
    target.GetTransform().SetPosition(place);
    Step(2);
    // The pin then runs two frames without a target: it must stay at its last place and log no
    // error.
    target.Destroy();
    Step(2);
    EXPECT_NEAR(Distance(pin.GetRect().WorldCenter(), onScreen), 0.0f, 0.5f);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(Widgets, ASimulatedNotchInsetsTheTopBeforeTheBottom) {
    Service<Screen>().Resize(1125, 2436);
    auto& safeArea = Service<SafeAreaUtils>();
    EXPECT_EQ(safeArea.VerticalOffset(), Vector2::Zero);
    safeArea.simulatedDevice = SafeAreaUtils::SimulatedDeviceType::iPhoneX;
    // The top comes first: 44 and 34 points at three pixels each are 132 and 102.
    EXPECT_NEAR(Distance(safeArea.VerticalOffset(), Vector2{132.0f, 102.0f}), 0.0f, 0.01f);
    EXPECT_EQ(safeArea.HorizontalOffset(), Vector2::Zero);
}

TEST_F(Widgets, GradientsColourTheVerticesByTheirPlace) {
    auto& gradient = Show<CustomGradientEffect>(
        Block(Color::White).Size(100.0f).With<CustomGradientEffect>(CustomGradientEffect::Type::Horizontal));
    gradient.offset = 0.5f;
    for (const UIVertex& vertex : MeshOf(gradient).vertices)
        EXPECT_NEAR(vertex.color.r, vertex.position.x < 0.0f ? 1.0f : 0.5f, 0.03f);

    auto& alpha = Show<GradientEffectAlpha>(Block(Color::White).Size(100.0f).With<GradientEffectAlpha>());
    const CycleGradientEffectAlpha::Curves curves{Curve::Linear(0, 1, 2, 1), Curve::Constant(1),
                                                  Curve::Constant(0)};
    alpha.Owner().AddComponent<CycleGradientEffectAlpha>(alpha, curves).SetAnimate(true);
    Run(0.4);
    for (const UIVertex& vertex : MeshOf(alpha).vertices) EXPECT_EQ(vertex.color.a, 1.0f);
    // Between 0.4 and 0.6 seconds the left side goes from opaque to clear, while the right side
    // stays opaque.
    Run(0.2);
    for (const UIVertex& vertex : MeshOf(alpha).vertices)
        EXPECT_EQ(vertex.color.a, vertex.position.x > 0.0f ? 1.0f : 0.0f);
}

TEST_F(Widgets, TheBackgroundFadesToTheLastPictureAskedFor) {
    auto& fader = Show<BackgroundFader>(Widget(BuildBackgroundFader));
    fader.SetupImage("icons/coin", true);
    fader.SetupImage("icons/gem", true);
    // The second picture has been asked for but is not in place yet, so the first is still there.
    EXPECT_EQ(fader.imageBackground->SpriteName(), "icons/coin");
    fader.SetupImage("icons/trophy", false);
    // Leaves time for the unfinished change to the gem, which must not land on top of the trophy.
    Run(0.5);
    EXPECT_EQ(fader.imageBackground->SpriteName(), "icons/trophy");
}

TEST_F(Widgets, TheDigitLabelDropsWhatItHasNoRoomFor) {
    auto& label = Show<DigitLabel>(Row(0.0f).With<DigitLabel>());
    for (int i = 0; i < 3; ++i) Body().Into(label.singleDigitLabels).Build(label.GetRect());
    label.SetValueAlignRight(12345);
    // Label 0 holds the last digit when aligned right, so the leading 1 and 2 are what is dropped;
    // aligned left, the 4 and 5 go.
    EXPECT_THAT(ui.Texts(), ElementsAre("5", "4", "3"));
    label.SetValueAlignLeft(12345);
    EXPECT_THAT(ui.Texts(), ElementsAre("1", "2", "3"));
    label.SetValueAlignLeft(0, "-");
    // Zero still counts as one digit, and the filler takes the labels that are left.
    EXPECT_THAT(ui.Texts(), ElementsAre("0", "-", "-"));
}

TEST_F(Widgets, TheCarPanelOffersOnlyAnUpgradeThatCanBeBought) {
    auto& panel = Show<PanelCarAbstract>(Widget(BuildPanelCarAbstract));
    panel.SetUpgradeAmount(0, 10, 10);
    panel.SetNotUpgradable(500);
    // The count is full, and yet the button stays off, because the panel was told that the upgrade
    // cannot be had.
    EXPECT_TRUE(ui.Shows("10/10"));
    EXPECT_FALSE(ui.IsVisible("Fill"));
    EXPECT_FALSE(panel.upgradeButton->IsInteractable());
    panel.SetMaxedUpgrade();
    EXPECT_TRUE(ui.Shows("Max level"));
    EXPECT_FALSE(ui.IsVisible("Upgrade"));
}

TEST_F(Widgets, TheCarPanelShowsItsCarAndTheStateOfItsUpgrade) {
    const struct {
        CarUpgradeModel upgrade;
        const char* counter;
        bool offered, interactable;  ///< the price is shown, and can be paid
    } cases[] = {{{40, 40, 900, false, true}, "40/40", true, true},
                 {{12, 40, 900, false, false}, "12/40", true, false},
                 {{0, 0, 0, true, false}, "Max level", false, false}};
    for (const auto& [upgrade, counter, offered, interactable] : cases) {
        auto& panel = Show<PanelCarAbstract>(Widget(BuildPanelCarAbstract));
        panel.Setup({.title = "Comet", .levelLabel = "Level 4"}, upgrade);
        EXPECT_TRUE(ui.Shows("Comet") && ui.Shows("Level 4"));
        EXPECT_TRUE(ui.Shows(counter)) << counter;
        EXPECT_EQ(ui.IsVisible("Upgrade"), offered) << counter;
        // A car at its highest level offers no upgrade, so there is no button or price to check.
        if (offered) {
            EXPECT_EQ(panel.upgradeButton->IsInteractable(), interactable) << counter;
            EXPECT_EQ(panel.upgradeValue->Text(), "900");
        }
        // The panel has to be gone before the next case, or its "Upgrade" would still be found
        // when the last case expects none.
        panel.Owner().Destroy();
        Step();
    }
}

}  // namespace

}  // namespace velkor
