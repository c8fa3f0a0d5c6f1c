/*
 * Drives the race HUD's versus view with hand-placed cars and reads back its position list, its
 * car tags and its coach's tip. A test joins players through PlayerJoined, giving a car's
 * transform and a camera, then moves the car, steps the world and looks at the tag found under the
 * view's owner. A tag has two faces: inScreen over a car in view and outScreen, the arrow, for one
 * that is not. A tag that has to give way stays live with an alpha of zero, so the tests check
 * IsLive and Alpha separately. Positions must be set before the Step that is meant to see them.
 */
#include "data/config_database.h"
#include "data/match/match_profile.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/label.h"
#include "engine/input/screen.h"
#include "foundation/module_data.h"
#include "metagame/profile/private_profile.h"
#include "race/controllers/circuit_game_controller.h"
#include "screens/race/common/hud_common_view.h"
#include "screens/race/controls/control_tip.h"
#include "screens/race/controls/hud_input_view.h"
#include "screens/race/hud_kit.h"
#include "screens/race/tutorial/hud_tutorial_view.h"
#include "screens/race/versus/hud_versus_view.h"
#include "screens/race/versus/player_tag_hud.h"
#include "screens/race/versus/position_tag.h"
#include "screens/race/versus/race_tag_data.h"
#include "tests/platform/system/fake_device.h"
#include "tests/race/race_test_base.h"
#include "tests/screens/race/hud_test_base.h"
#include "ui/theme/tokens.h"

namespace velkor {
namespace {

using testing::ElementsAre;

// Each update rewrites all six rows with rank equal to client id, so ShowEmoji(2, ...), which
// takes an id, and RowOf(2), which takes a rank, mean the same driver.
TEST_F(Hud, TheListShowsThePlayersNeighboursTheirNamesLiterallyAndOnlyKnownEmoji) {
    auto& view = Show<HudVersusView>();
    const auto update = [&](int playerRank) {
        view.SetPositionText(playerRank);
        for (ClientId id = 1; id <= 6; ++id)
            view.UpdatePosList(id, id, "flags/se", "<b>Lind</b>", id == playerRank);
        return ListedRanks();
    };
    for (ClientId id = 1; id <= 6; ++id)
        view.PlayerJoined(id, "Lind", id, "flags/se", view.GetTransform(), false, {});
    EXPECT_THAT(update(3), ElementsAre(1, 2, 3, 4, 5, 6));
    // Before this call all six ranks are listed. After it the list is a window of three around the
    // player that stops at the ends: rank 3 gives 2, 3, 4, while rank 1 has nobody ahead and gives
    // 1, 2, 3.
    view.StartFilterPosList();
    EXPECT_THAT(update(3), ElementsAre(2, 3, 4));
    EXPECT_THAT(update(1), ElementsAre(1, 2, 3));
    EXPECT_TRUE(ui.Shows("<b>Lind</b>"));

    // Ids 0 and 3 are accepted, -1 and 4 lie just outside them. The order matters: 4 arrives while
    // the emoji of 0 is up, so an unknown id must leave the row without an emoji, not with the
    // last one.
    for (const auto [emojiId, isShown] : {std::pair{-1, false}, {0, true}, {4, false}, {3, true}}) {
        view.ShowEmoji(2, emojiId);
        update(1);
        EXPECT_EQ(view.RowOf(2)->emoji->IsLive(), isShown) << emojiId;
    }
    // Emoji 3 is still up from the loop. It must go by itself within 3.1 seconds, and the update
    // that follows must not bring it back.
    Run(3.1);
    update(1);
    EXPECT_FALSE(view.RowOf(2)->emoji->IsLive());
}

// One player joins, so the single tag found under the view is surely that car's.
TEST_F(Hud, ATagSitsOverItsCarAndPointsToOneBehind) {
    auto& view = Show<HudVersusView>();
    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    Transform& car = SceneObject::Create("Car").GetTransform();
    view.PlayerJoined(2, "Mira", 1, "flags/se", car, false, {camera, 6.0f});
    const PlayerTagHud& tag = *view.Owner().GetComponentInChildren<PlayerTagHud>();

    car.SetPosition({4.0f, 0.0f, 20.0f});
    Step(2);
    EXPECT_TRUE(tag.inScreen->IsLive());
    EXPECT_NEAR(tag.GetRect().WorldPosition().x, camera.WorldToScreen(car.Position()).x, 0.5f);

    // Four to the left and four back is halfway between left (90 degrees) and straight behind
    // (180), hence the arrow's 135. The two faces exclude each other: outScreen goes live and
    // inScreen must go off.
    car.SetPosition({-4.0f, 0.0f, -4.0f});
    Step();
    EXPECT_TRUE(tag.outScreen->IsLive() && !tag.inScreen->IsLive());
    EXPECT_NEAR(tag.arrowGroup->Rotation(), 135.0f, 0.1f);
    EXPECT_LT(tag.GetRect().WorldPosition().x, 640.0f);
}

/// Cars placed on a grid, each joining the HUD with its tag, seen by one camera.
class TagGrid {
public:
    explicit TagGrid(HudVersusView& view) : _view(view) {}

    // Finds the new tag by elimination: after the join, the tag under the view that is not yet in
    // _joined belongs to this car, whatever order the search returns them in. The result refers to
    // the tag itself and not to the vector's element, so later joins that grow the vector leave it
    // valid.
    const PlayerTagHud& Join(ClientId id, Vector3 position, bool local) {
        Transform& car = SceneObject::Create("Car").GetTransform();
        car.SetPosition(position);
        _view.PlayerJoined(id, "Mira", static_cast<int>(id), "flags/se", car, local,
                           {_camera, 6.0f, GameplayCameraType::BehindHigh});
        for (const PlayerTagHud* tag : _view.Owner().GetComponentsInChildren<PlayerTagHud>())
            if (std::ranges::count(_joined, tag) == 0) _joined.push_back(tag);
        return *_joined.back();
    }

private:
    HudVersusView& _view;
    // Shared by every car of the grid, so that all tags are judged from one point of view.
    Camera& _camera = SceneObject::Create("Eye").AddComponent<Camera>();
    // Tags already handed out, in the order of joining. The pointers do not own them; the tags
    // live under the view.
    std::vector<const PlayerTagHud*> _joined;
};

// On the grid, under the camera that faces the player's car, the cars lined up behind it are hidden by it:
// their tags would pile on its roof.
TEST_F(Hud, TheTagOfACarHiddenBehindThePlayersOwnStaysOffIt) {
    auto& view = Show<HudVersusView>();
    TagGrid grid(view);
    const auto join = [&](ClientId id, Vector3 position, bool local) -> const PlayerTagHud& {
        return grid.Join(id, position, local);
    };
    // Cars 2 and 3 both stand at z 16, beyond the player's at z 9, so only the sideways offset,
    // 0.3 against 7, separates hidden from visible. Car 4, at z 5, is in line too but nearer to
    // the camera, which shows that being in line is not enough to hide a tag.
    join(1, {0.0f, -1.0f, 9.0f}, true);
    const PlayerTagHud& behind = join(2, {0.3f, -1.0f, 16.0f}, false);
    const PlayerTagHud& beside = join(3, {7.0f, -1.0f, 16.0f}, false);
    const PlayerTagHud& before = join(4, {0.0f, -1.0f, 5.0f}, false);
    Step(2);
    // An alpha of zero proves something only while the face is live; a tag switched off for being
    // out of view would be another case.
    ASSERT_TRUE(behind.inScreen->IsLive() && beside.inScreen->IsLive());
    EXPECT_EQ(behind.inScreen->Alpha(), 0.0f) << "its car stands behind the player's";
    EXPECT_GT(beside.inScreen->Alpha(), 0.5f) << "its car is in sight beside the player's";
    EXPECT_GT(before.inScreen->Alpha(), 0.5f) << "its car stands in front of the player's";
}

// Under the cameras that sweep along the grid, a rival's car in view hides those lined up behind it too.
TEST_F(Hud, TheTagOfACarHiddenBehindARivalsStaysOffItWhileTheRivalsOwnShows) {
    auto& view = Show<HudVersusView>();
    TagGrid grid(view);
    const auto join = [&](ClientId id, Vector3 position, bool local) -> const PlayerTagHud& {
        return grid.Join(id, position, local);
    };
    // The player's car is moved out of the line, to x -7, so that the rival at z 9 is the one car
    // that can hide the third, at z 16.
    join(1, {-7.0f, -1.0f, 12.0f}, true);
    const PlayerTagHud& inView = join(2, {0.0f, -1.0f, 9.0f}, false);
    const PlayerTagHud& behind = join(3, {0.3f, -1.0f, 16.0f}, false);
    const PlayerTagHud& beside = join(4, {7.0f, -1.0f, 16.0f}, false);
    Step(2);
    ASSERT_TRUE(inView.inScreen->IsLive() && behind.inScreen->IsLive() && beside.inScreen->IsLive());
    EXPECT_EQ(behind.inScreen->Alpha(), 0.0f) << "its car stands behind the rival's in view";
    // The car that hides another must keep its own tag, or the whole line would go unnamed.
    EXPECT_GT(inView.inScreen->Alpha(), 0.5f);
    EXPECT_GT(beside.inScreen->Alpha(), 0.5f) << "its car is in sight beside the rival's";
}

TEST_F(Hud, AnArrowToACarBehindGivesWayToTheTipOfTheControls) {
    auto& input = Show<HudInputView>();
    input.Setup({ControlType::Keyboard, true, true});
    auto& view = Show<HudVersusView>();
    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    Transform& car = SceneObject::Create("Car").GetTransform();
    view.PlayerJoined(2, "Mira", 2, "flags/se", car, false, {camera, 6.0f});
    const PlayerTagHud& tag = *view.Owner().GetComponentInChildren<PlayerTagHud>();
    car.SetPosition({-3.0f, 0.0f, -4.0f});  // behind on the left: its arrow stands over the tip's keys
    Step(2);
    ASSERT_TRUE(tag.outScreen->IsLive());
    // The arrow is seen before the tip comes up, so the zero below can be put down to the tip.
    EXPECT_GT(tag.outScreen->Alpha(), 0.5f);

    input.Scheme().ShowControlTips(2.0f, false, false);
    Step(2);
    const Rect tip = input.Owner().GetComponentInChildren<ControlTip>()->GetRect().WorldBounds();
    // Guards the check after it: if a change of layout moved the tip or the arrow apart, the arrow
    // would have no reason to give way.
    ASSERT_TRUE(tip.Overlaps(tag.outScreen->GetRect().WorldBounds())) << "the arrow lies elsewhere";
    EXPECT_EQ(tag.outScreen->Alpha(), 0.0f);
    // Three seconds outlast the 2.0 given to ShowControlTips, so the arrow has to return without
    // any further call.
    Run(3.0);
    EXPECT_GT(tag.outScreen->Alpha(), 0.5f) << "back once the tip has gone";
}

TEST_F(Hud, ATagOverACarGivesWayToThePlatesOfTheHudThatWouldCutIt) {
    auto& view = Show<HudVersusView>();
    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    Transform& car = SceneObject::Create("Car").GetTransform();
    view.PlayerJoined(2, "Mira", 1, "flags/se", car, false, {camera, 6.0f});
    view.UpdatePosList(2, 1, "flags/se", "Mira", false);
    const PlayerTagHud& tag = *view.Owner().GetComponentInChildren<PlayerTagHud>();
    // Puts the tag, not the car, on the given pixel: the pixel is taken 15 deep into the world and
    // the car is set lower by the height at which its tag floats. Returns the alpha after two
    // steps.
    const auto tagAt = [&](Vector2 pixel) {
        // Under the low camera a tag stands this high above its car.
        const float height = ModuleData::Load<RaceTagData>().objectiveIndicatorHeightNear;
        car.SetPosition(camera.ScreenToWorld({pixel.x, pixel.y, 15.0f}) - Vector3{0.0f, height, 0.0f});
        Step(2);
        EXPECT_TRUE(tag.inScreen->IsLive());
        return tag.inScreen->Alpha();
    };
    // The row is measured after a step, once the list has been updated.
    Step();
    const Rect row = view.RowOf(1)->background->GetRect().WorldBounds();
    EXPECT_EQ(tagAt({row.Max().x, row.Center().y}), 0.0f) << "over the end of the list's row";
    // The tag is centred on the row's right edge, where it crosses the plate but not the name.
    // Without this check the zero above could come from the name alone and say nothing of the
    // plate.
    ASSERT_FALSE(tag.inScreen->GetRect().WorldBounds().Overlaps(view.RowOf(1)->name->InkBounds()))
        << "the tag lies over the row's name, which hid it before";
    const Vector2 middle = Service<Canvas>().Root().WorldBounds().Center();
    EXPECT_GT(tagAt(middle), 0.5f) << "in the open";
}

TEST_F(Hud, TheCoachsTipKeepsClearOfTheListAndTheMinimapOnEveryShapeOfScreen) {
    auto& common = Show<HudCommonView>();
    auto& versus = Show<HudVersusView>();
    for (ClientId id = 1; id <= 2; ++id) {
        versus.PlayerJoined(id, "Mira", id, "flags/se", versus.GetTransform(), id == 1, {});
        versus.UpdatePosList(id, id, "flags/se", "Mira", id == 1);
    }
    auto& tutorial = Show<HudTutorialView>();
    // At a height of 1080 these widths give 4:3, 16:9 and 21:9. The step after Resize comes before
    // the tip is shown, and the tip is shown anew for each shape.
    for (const int width : {1440, 1920, 2520}) {
        Service<Screen>().Resize(width, 1080);
        Step();
        tutorial.ShowSpeedTip();
        Step(2);
        const Rect tip = tutorial.tipPanel->GetRect().WorldBounds();
        ASSERT_TRUE(tutorial.tipPanel->IsLive());
        for (int rank = 1; rank <= 2; ++rank)
            EXPECT_FALSE(tip.Overlaps(versus.RowOf(rank)->background->GetRect().WorldBounds()))
                << "row " << rank << ", " << width << " wide";
        EXPECT_FALSE(tip.Overlaps(common.minimap->GetRect().WorldBounds())) << width << " wide";
        // Keeps the tip from passing the overlap checks by simply shrinking to nothing.
        EXPECT_GE(tip.width, 600.0f) << "room for the coach's words, " << width << " wide";
    }
}

TEST_F(Hud, ATagShrinksWithDistanceButKeepsItsScaleUnderTheFixedCamera) {
    auto& view = Show<HudVersusView>();
    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    Transform& car = SceneObject::Create("Car").GetTransform();
    view.PlayerJoined(2, "Mira", 1, "flags/se", car, false, {camera, 6.0f, GameplayCameraType::BehindHigh});
    PlayerTagHud& tag = *view.Owner().GetComponentInChildren<PlayerTagHud>();
    // Places the car, steps and reads the scale all in one call. C++ does not fix the order in
    // which the two arguments of the comparison below are evaluated, so neither call may depend on
    // the other.
    const auto scaleAt = [&](float distance) {
        car.SetPosition({0.0f, 0.0f, distance});
        Step();
        EXPECT_TRUE(tag.inScreen->IsLive()) << distance << " m";
        return tag.GetRect().Scale().x;
    };
    EXPECT_GT(scaleAt(10.0f), scaleAt(40.0f));

    tag.CameraChanged({camera, 6.0f, GameplayCameraType::Fixed});
    // A scale set by hand serves as a marker: were the tag still to write its scale under the
    // fixed camera, 0.7 would not survive the steps at 10 and 40.
    tag.GetRect().SetScale(0.7f);
    EXPECT_EQ(scaleAt(10.0f), 0.7f);
    EXPECT_EQ(scaleAt(40.0f), 0.7f);
}

TEST_F(Hud, ATagNearerOrFartherThanItsLimitsKeepsTheScaleOfTheLimit) {
    const RaceTagData& tuning = ModuleData::Load<RaceTagData>();
    auto& view = Show<HudVersusView>();
    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    Transform& car = SceneObject::Create("Car").GetTransform();
    view.PlayerJoined(2, "Mira", 1, "flags/se", car, false, {camera, 6.0f, GameplayCameraType::BehindHigh});
    const PlayerTagHud& tag = *view.Owner().GetComponentInChildren<PlayerTagHud>();
    const auto scaleAt = [&](float distance) {
        car.SetPosition({0.0f, 0.0f, distance});
        Step();
        EXPECT_TRUE(tag.inScreen->IsLive()) << distance << " m";
        return tag.GetRect().Scale().x;
    };
    // Half the nearest distance and one and a half times the farthest fall outside the range, and
    // must give exactly the scale of the limit they pass.
    EXPECT_FLOAT_EQ(scaleAt(tuning.minDistance / 2.0f), scaleAt(tuning.minDistance));
    EXPECT_FLOAT_EQ(scaleAt(tuning.maxDistance * 1.5f), scaleAt(tuning.maxDistance));
}

// An arrow clear of the one before it stays where it is, and the next one keeps clear of where it stands.
TEST_F(Hud, AnArrowClearOfTheOneBeforeItStaysAndTheNextKeepsClearOfIt) {
    auto& view = Show<HudVersusView>();
    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    std::vector<Transform*> cars;
    // The second and third cars share one place, so their arrows would coincide if nothing moved
    // them apart; the first is alone on the left.
    for (const float x : {-4.0f, 4.0f, 4.0f}) {
        cars.push_back(&SceneObject::Create("Car").GetTransform());
        cars.back()->SetPosition({x, 0.0f, -4.0f});
        // The car is already in the vector here, so the first gets id 2 and rank 1, the second id
        // 3 and rank 2.
        view.PlayerJoined(static_cast<ClientId>(cars.size() + 1), "Mira", static_cast<int>(cars.size()),
                          "flags/se", *cars.back(), false, {camera, 6.0f});
    }
    Step(2);
    std::vector<Rect> arrows;
    for (const PlayerTagHud* tag : view.Owner().GetComponentsInChildren<PlayerTagHud>()) {
        ASSERT_TRUE(tag->outScreen->IsLive());
        arrows.push_back(tag->outScreen->GetRect().WorldBounds());
    }
    ASSERT_EQ(arrows.size(), 3u);
    // Sorted by left edge, because the order in which tags are found says nothing about where
    // their arrows stand.
    std::ranges::sort(arrows, {}, &Rect::x);
    ASSERT_LT(arrows[0].Max().x, arrows[1].x) << "the first two stand clear of each other";
    // Touching is allowed here, as an arrow that is pushed aside may end exactly at its
    // neighbour's edge.
    EXPECT_LE(arrows[1].Max().x, arrows[2].x) << "the third is pushed past the second";
}

// The designer tunes these without a build: the tag follows the loaded settings, not numbers of its own.
TEST_F(Hud, ATagTakesItsScaleAndItsHeightFromTheLoadedSettings) {
    // Not const, because the test changes the settings while the tag is in use, and the tag must
    // read the same loaded object.
    RaceTagData& tuning = ModuleData::Load<RaceTagData>();
    auto& view = Show<HudVersusView>();
    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    Transform& car = SceneObject::Create("Car").GetTransform();
    view.PlayerJoined(2, "Mira", 1, "flags/se", car, false, {camera, 6.0f, GameplayCameraType::BehindLow});
    const PlayerTagHud& tag = *view.Owner().GetComponentInChildren<PlayerTagHud>();
    car.SetPosition({0.0f, 0.0f, tuning.minDistance / 2.0f});
    // Gives the gap in pixels between the tag and a point that many metres above the car, so a
    // result near zero means the tag stands at that height.
    const auto tagHeight = [&](float metres) {
        return std::abs(tag.GetRect().WorldPosition().y -
                        camera.WorldToScreen(car.Position() + Vector3{0.0f, metres, 0.0f}).y);
    };

    Step();
    EXPECT_FLOAT_EQ(tag.GetRect().Scale().x, tuning.maxScale);
    EXPECT_LT(tagHeight(tuning.objectiveIndicatorHeightNear), 0.5f);

    // Changed with the player already joined: one step must be enough, with no new join, so a tag
    // that copied its settings at the start would fail.
    tuning.maxScale = 0.6f;
    tuning.objectiveIndicatorHeightNear = 3.5f;
    Step();
    EXPECT_FLOAT_EQ(tag.GetRect().Scale().x, 0.6f);
    EXPECT_LT(tagHeight(3.5f), 0.5f);
    // Shows that the gap can tell heights apart: at this distance 2.1 metres is more than five
    // pixels off, so the match at 3.5 is no accident of a small projection.
    EXPECT_GT(tagHeight(2.1f), 5.0f);
}

}  // namespace
}  // namespace velkor
