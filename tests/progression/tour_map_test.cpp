/*
 * Tests the tour map from its arithmetic up to its screens. The first tests check plain line and
 * trophy calculations on made-up points, and the others drive real controllers and views inside a
 * test screen, moving time on by hand with Step and Run before they read the outcome. Most of
 * those start from a fixture that has just pushed the map, so the opening animation is still under
 * way and a test has to run it out before it can expect the tour card. State is changed first,
 * frames follow, and only then are texts, rectangles or camera positions compared.
 */
#include "art/map/tour_map.h"

#include "art/map/map_camera_controller.h"
#include "art/map/map_scenes.h"
#include "art/showroom/showroom_scenes.h"
#include "data/config_database.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/label.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/private_profile.h"
#include "progression/tour_map/tour_details_pop_up.h"
#include "progression/tour_map/tour_map_controller.h"
#include "progression/tour_map/tour_map_views.h"
#include "progression/tour_map/tour_models.h"
#include "tests/screens/screen_test_base.h"
#include "ui/localization/localization_manager.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::FloatEq;
using testing::IsEmpty;

// Two scales are in play: a ratio is a share of the length, while t counts points, with its
// fraction running along one leg. Legs here are 1 and 2 long, so ratio 0.9 is distance 2.7: one
// whole leg plus 1.7 of the next 2, giving t = 1 + 0.85 = 1.85. Ratios below 0 or above 1 are held
// to the ends.
TEST(TourMapTrophiesLine, MeasuresAlongItsSegments) {
    const TourMapTrophiesLine::TourSegment segment({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    EXPECT_FLOAT_EQ(segment.fullLength, 3.0f);
    struct Case {
        float ratio, x, t;
    };
    for (const auto [ratio, x, t] :
         {Case{0.5f, 1.5f, 1.25f}, Case{1.0f / 6.0f, 0.5f, 0.5f}, Case{0.9f, 2.7f, 1.85f},
          Case{-1.0f, 0.0f, 0.0f}, Case{2.0f, 3.0f, 2.0f}}) {
        EXPECT_NEAR(segment.GetPositionForRatio(ratio).x, x, 1e-5f) << ratio;
        EXPECT_NEAR(segment.GetTForRatio(ratio), t, 1e-5f) << ratio;
    }
    // A segment of one point has no length to divide by, yet must still answer with that point and
    // t = 0.
    const TourMapTrophiesLine::TourSegment single({{4, 0, 2}});
    EXPECT_EQ(single.GetPositionForRatio(0.5f).x, 4.0f);
    EXPECT_EQ(single.GetTForRatio(0.5f), 0.0f);

    std::vector<Vector3> points;
    for (int i = 0; i < 12; ++i) points.push_back({static_cast<float>(i), 0, 0});
    // The pairs index into the shared point list with the end left out: the last tour covers
    // points 9 to 11 of twelve. As each point's x equals its index, position and t can be compared
    // with the same numbers.
    const TourMapTrophiesLine line({{0, 4}, {4, 9}, {9, 12}}, points);
    EXPECT_FLOAT_EQ(line.GetTForTour(2, 0.0f), 9.0f);
    EXPECT_FLOAT_EQ(line.GetTForTour(5, 0.3f), 11.0f);  // past the last tour: its end
    EXPECT_FLOAT_EQ(line.GetPositionForTour(7, 0.0f).x, 11.0f);
}

// The result pairs a tour index with the share of the way to the next tour's threshold. From tour
// 2, 240 trophies give (240 - 200) / (400 - 200) = 0.2. With 150 the 200 is not reached, so the
// answer drops to tour 1 and (150 - 100) / 100 = 0.5. The last tour has no next threshold, so its
// share stays 0 however many trophies there are.
TEST(TourMapTrophiesLine, ACarStepsBackToTheTourItsTrophiesReach) {
    std::vector<TourMapViewModel::TourModel> tours;
    for (const int least : {0, 100, 200, 400}) tours.push_back({least, {}});
    EXPECT_EQ(TrophiesLinePosition(tours, 2, 240), std::pair(2, 0.2f));
    EXPECT_EQ(TrophiesLinePosition(tours, 2, 150), std::pair(1, 0.5f));
    EXPECT_EQ(TrophiesLinePosition(tours, 3, 900), std::pair(3, 0.0f));
}

class TourMapScreen : public ScreenTest {
protected:
    // Scenes and states have to be registered before the pushes that use them. Home lies beneath
    // the map, and Matchmaking is registered so that the play button has a state to go to. The two
    // closing frames amount to about 0.1 s, which leaves the map open but its opening animation
    // unfinished.
    TourMapScreen() {
        frameSeconds = 0.05;
        showroom::RegisterScenes();
        tourmap::RegisterScenes();
        for (const auto id : {GameStateId::Home, GameStateId::Matchmaking, GameStateId::CarUpgrade})
            navigator.RegisterState(id, std::make_shared<BlankState>(factory, cameras));
        navigator.RegisterState(GameStateId::TourMap, std::make_shared<MapState>(factory, cameras));
        navigator.PushState(GameStateId::Home);
        navigator.PushState(GameStateId::TourMap);
        Step(2);
    }

    // Looks the controller up on each call, so it stays right after a test pops the map and pushes
    // it again. A reference kept across such a pop should not be relied on. The cast throws
    // std::bad_cast if the state is not an AGameState.
    TourMapController& Map() {
        return *dynamic_cast<AGameState&>(navigator.PeekState(GameStateId::TourMap))
                    .FindController<TourMapController>();
    }
    // The number is a zero-based index into the configured tours and is not range-checked.
    const std::shared_ptr<TourData>& Tour(int number) const {
        return game.configDatabase->Tours()[static_cast<size_t>(number)];
    }

    Navigator& navigator = *uiContext.navigator;
};

TEST_F(TourMapScreen, TheCarsTourOpensByItselfAndItsPlayButtonLeadsToMatchmaking) {
    EXPECT_FALSE(Map().IsTourPopUpActive());
    Run(2.0);
    ASSERT_TRUE(Map().IsTourPopUpActive());
    EXPECT_TRUE(Map().IsActiveTourAnimationOver());
    EXPECT_TRUE(ui.Shows(game.privateProfile->GetActiveCarTour()->Title()));
    EXPECT_THAT(Map().GetTourMapPopUpModel().rewards.size(), 3u);
    ui.Click("tour_map.play");
    Run(1.0);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Matchmaking);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// A tank filled from the map's own button takes the "no fuel" badge off the car's card there and then.
TEST_F(TourMapScreen, ARefillFromTheMapTakesTheNoFuelBadgeOffTheCarsCard) {
    Stage(Profile(), [](PlayerLedger player) {
        player.record.ftue.completedSteps.emplace_back(ProgressRules::OutOfFuelStep);
    });
    // Taking away exactly the current service amount empties the tank whatever the profile started
    // with.
    StageCar(Profile(), Profile().activeCarId,
             [](CarItem& car) { car.DecrementService(car.CurrentService()); });
    // The fixture opened the map on the profile as it was before these changes, so the map is
    // entered afresh to show the empty tank.
    navigator.Pop();
    navigator.PushState(GameStateId::TourMap);
    Run(2.0);
    const std::string noFuel = LocalizedText("car_card.no_fuel");
    // Without this check the last expectation would also pass if the badge had never appeared.
    ASSERT_TRUE(ui.Shows(noFuel));
    Map().OnRefuelClicked();
    Step(2);
    ui.Click("Confirm");
    Step(2);
    EXPECT_FALSE(Profile().ActiveCar()->NeedsRefuelling());
    EXPECT_FALSE(ui.Shows(noFuel));
}

TEST_F(TourMapScreen, TheTourCardShowsEveryTrackOfTheTourWithoutScrolling) {
    Run(2.0);
    ASSERT_TRUE(Map().IsTourPopUpActive());
    const TourData& tour = *game.privateProfile->GetActiveCarTour();
    auto* card = Service<Canvas>().Root().Owner().GetComponentInChildren<TourMapPopUpView>();
    ASSERT_TRUE(card);
    const Rect shown = card->trackItemsScrollRect->GetRect().WorldBounds();
    const auto tiles = card->trackItemsPanel->Owner().GetComponentsInChildren<TourDetailsTrackView>();
    // Matching the count first keeps the loop from passing on missing tiles, since it only judges
    // the tiles it finds.
    ASSERT_EQ(tiles.size(), tour.config->tracks.size());
    constexpr float Slack = 0.01f;  // of the layout's arithmetic
    for (const TourDetailsTrackView* tile : tiles) {
        const Rect area = tile->GetRect().WorldBounds();
        EXPECT_TRUE(area.x >= shown.x - Slack && area.y >= shown.y - Slack &&
                    area.Max().x <= shown.Max().x + Slack && area.Max().y <= shown.Max().y + Slack)
            << tile->trackNameLabel->Text() << " is not wholly in view";
    }
}

// The play button, whose word is longer in some languages than in others, and the tour card leave each other
// clear.
TEST_F(TourMapScreen, ThePlayButtonAndTheTourCardLeaveEachOtherClearInEveryLanguage) {
    Run(2.0);
    ASSERT_TRUE(Map().IsTourPopUpActive());
    const auto* card = Service<Canvas>().Root().Owner().GetComponentInChildren<TourMapPopUpView>();
    ASSERT_TRUE(card);
    for (const char* language : {"es", "en"}) {
        LocalizationManager::Instance()->SetPreferredLanguage(language);
        // The new text needs frames to reach the layout, so the rectangles are measured again for
        // each language after these steps.
        Step(2);
        const Rect play = Map().GetPlayRect().WorldBounds();
        // An empty rectangle could pass the overlap check without proving anything.
        ASSERT_GT(play.width, 0.0f);
        EXPECT_FALSE(play.Overlaps(card->GetRect().WorldBounds())) << language;
        const auto* bar = Service<Canvas>().Root().Owner().GetComponentInChildren<TourMapBottomView>();
        const Rect backing = bar->whitePanel->GetComponent<UIRect>()->WorldBounds();
        EXPECT_FALSE(backing.Overlaps(card->GetRect().WorldBounds())) << language << ", the button's backing";
    }
}

TEST_F(TourMapScreen, TheCameraGlidesWithoutAJerkWhenItsTargetChangesMidway) {
    Run(2.0);  // the glide to the car's tour is over
    SceneObject& rig = *SceneObject::FindWithTag(MapCameraController::Tag);
    MapCameraController& camera = *rig.GetComponent<MapCameraController>();
    const auto& tours = SceneObject::FindWithTag(tourmap::TourMapTag)->GetComponent<TourMap>()->Tours();
    ASSERT_GE(tours.size(), 4u);

    // Speeds from positions one frame apart, through both glides to rest again.
    frameSeconds = 1.0 / 60.0;
    // Starts with one zero entry for the camera at rest, so index 1 holds the first moving frame.
    std::vector<Vector3> speeds{{}};
    Vector3 last = rig.GetTransform().Position();
    // Captures last and speeds by reference, so the second call carries on from the first and the
    // change of target is measured like any other frame. At 60 frames a second, 0.2 s is 12 frames
    // and 0.8 s is 48; rounding guards against a quotient just under the whole number.
    const auto glide = [&](Vector3 target, double seconds) {
        camera.CenterOn(target);
        for (int frame = 0; frame < std::lround(seconds / frameSeconds); ++frame) {
            Step();
            const Vector3 position = rig.GetTransform().Position();
            speeds.push_back((position - last) / static_cast<float>(frameSeconds));
            last = position;
        }
    };
    glide(tours[3]->GetTransform().Position(), 0.2);
    glide(tours[1]->GetTransform().Position(), 0.8);

    // It sets off at full speed (the out-quad ease); from then on the speed only changes smoothly, above all
    // where the second target takes over.
    float top = 0.0f, step = 0.0f;
    // Starting at 2 leaves out the jump from rest to full speed between entries 0 and 1. The
    // difference is taken between vectors, so a sudden turn counts as well as a change of pace.
    for (size_t i = 2; i < speeds.size(); ++i) {
        top = std::max(top, speeds[i].Length());
        step = std::max(step, (speeds[i] - speeds[i - 1]).Length());
    }
    // Proves the camera really moved; the limit below scales with this speed. At a top of 20 m/s,
    // neighbouring frames must differ by less than 5 m/s.
    ASSERT_GT(top, 1.0f);
    EXPECT_LT(step, top * 0.25f) << "m/s gained or lost in one frame, at a top speed of " << top << " m/s";
    EXPECT_LT(speeds.back().Length(), 1e-3f) << "at rest in the end";
    const Vector2 middle = Service<Screen>().Size() * 0.5f;
    const Vector3 centred = camera.GetWorldPositionOnScreen({middle.x, middle.y, 0.0f});
    EXPECT_NEAR(centred.x, tours[1]->GetTransform().Position().x, 0.01f);
    EXPECT_NEAR(centred.z, tours[1]->GetTransform().Position().z, 0.01f);
}

TEST_F(TourMapScreen, TheWheelZoomsANotchAtATimeAndAGlideCarriesTheZoomAlong) {
    Run(2.0);
    SceneObject& rig = *SceneObject::FindWithTag(MapCameraController::Tag);
    MapCameraController& camera = *rig.GetComponent<MapCameraController>();
    const auto& tours = SceneObject::FindWithTag(tourmap::TourMapTag)->GetComponent<TourMap>()->Tours();
    Input& input = Service<Input>();
    input.MoveTouch(Input::MouseFinger, Scale(Service<Screen>().Size(), {0.3f, 0.5f}));  // over the land
    // Returns the new height as a share of the old one, so the same figure holds at any height:
    // 100 becomes 88, and a second notch makes it 77.44. The step lets the scroll take effect
    // before the height is read again.
    const auto zoomIn = [&] {
        const float before = rig.GetTransform().Position().y;
        input.Scroll(1.0f);
        Step();
        return rig.GetTransform().Position().y / before;
    };

    // The first notch takes a notch's share of the height, not a leap to the nearest height allowed.
    EXPECT_NEAR(zoomIn(), 0.88f, 1e-3f);
    camera.CenterOn(tours[1]->GetTransform().Position());
    Step(3);
    EXPECT_NEAR(zoomIn(), 0.88f, 1e-3f) << "mid-glide";
    const float zoomed = rig.GetTransform().Position().y;
    Run(1.0);
    EXPECT_NEAR(rig.GetTransform().Position().y, zoomed, 1e-3f) << "the glide's end keeps the zoom";
    const Vector2 middle = Service<Screen>().Size() * 0.5f;
    const Vector3 centred = camera.GetWorldPositionOnScreen({middle.x, middle.y, 0.0f});
    EXPECT_NEAR(centred.x, tours[1]->GetTransform().Position().x, 0.01f);
    EXPECT_NEAR(centred.z, tours[1]->GetTransform().Position().z, 0.01f);
}

TEST_F(TourMapScreen, APressHeldForTheFirstTimeFlowOnlyEndsTheAnimation) {
    // Has to be set while the opening animation is still running, because the card otherwise opens
    // by itself when that ends.
    Map().FTUEPopUpWaitForClick = true;
    Run(2.0);
    EXPECT_TRUE(Map().IsActiveTourAnimationOver());
    EXPECT_FALSE(Map().IsTourPopUpActive());
    Map().FTUEPopUpWaitForClick = false;
    Map().OnTourClicked(Tour(3)->id);
    const TourMapPopUpModel later = Map().GetTourMapPopUpModel();
    EXPECT_FALSE(later.isCurrentTour);
    EXPECT_TRUE(later.isNoCarEligible);
    EXPECT_TRUE(later.isTourLocked);
    EXPECT_FALSE(later.displayCar);
    EXPECT_EQ(later.numberOfCars, "0");
    EXPECT_FALSE(ui.IsVisible("tour_map.play")) << "no race in a tour that the car is not in";
    Map().OnRefuelClicked();
    EXPECT_TRUE(uiContext.popUpManager->IsShowing());
    uiContext.popUpManager->ClearStack();
    // After a resync the map is back before the end of its opening: the card is closed and the
    // animation no longer counts as over.
    game.Resync();
    Step(2);
    EXPECT_FALSE(Map().IsTourPopUpActive());
    EXPECT_FALSE(Map().IsActiveTourAnimationOver());
}

TEST_F(TourMapScreen, RewardRowsTellTheTrophiesAndThePrizeOfEachPosition) {
    const TourData& tour = *Tour(0);
    const auto rows = TourRewardModels(game, tour);
    ASSERT_EQ(rows.size(), std::min(tour.config->rewards.size(), tour.config->trophiesPerPlacement.size()));
    for (const TourDetailsRewardModel& row : rows) {
        // The row's index picks the placement, and zero counts as a gain: 12 reads "+12", 0 reads
        // "+0", and -4 reads "-4" with the tint.
        const int won = tour.config->trophiesPerPlacement[static_cast<size_t>(row.index)];
        EXPECT_EQ(row.earnedTrophies, won >= 0 ? fmt::format("+{}", won) : std::to_string(won));
        EXPECT_EQ(row.tintTrophies, won < 0);
        EXPECT_FALSE(row.rewardSprite.empty()) << row.position << ": the prize has a picture";
        EXPECT_FALSE(row.rewardName.empty()) << row.position;
    }
    EXPECT_EQ(rows.front().position, "1st");
    EXPECT_EQ(TourRewardModels(game, tour, 3).size(), 3u);
}

TEST_F(TourMapScreen, TheDetailsOfATourForNoCarAreNotItsCurrentTour) {
    const auto mine = factory.CreateTourDetailsPopUpController(game.privateProfile->GetActiveCarTour()->id,
                                                               game.privateProfile->activeCarId);
    EXPECT_TRUE(mine->GetTourDetailsPopUpModel().isCurrentTour);
    // A freshly generated id matches no car in the profile, so there is no current tour to show,
    // yet the reward rows are still filled in full.
    const auto none = factory.CreateTourDetailsPopUpController(Tour(0)->id, UniqueId::Generate());
    const TourDetailsPopUpModel model = none->GetTourDetailsPopUpModel();
    EXPECT_FALSE(model.isCurrentTour);
    EXPECT_FALSE(model.displayNextTourButton);
    EXPECT_EQ(model.rewards.size(), TourRewardModels(game, *Tour(0)).size());
}

using TourDetails = ScreenTest;

TEST_F(TourDetails, EachPlaceStandsOnItsShareOfTheRowAndAPlacePastTheListTakesTheLast) {
    TourDetailsPopUpView& view = uiContext.loader->LoadView<TourDetailsPopUpView>();
    TourDetailsPopUpModel model;
    for (int place = 0; place < 5; ++place)
        model.rewards.push_back({.index = place,
                                 .position = std::to_string(place + 1),
                                 .earnedTrophies = "+1",
                                 .rewardType = place < 4 ? RewardType::Soft : RewardType::NoPrize,
                                 .rewardAmount = "100"});
    view.Setup(model);
    view.Present(false);
    Step(2);
    std::vector<TourDetailsRewardView*> rows;
    for (UIRect* child : view.rewardItemsPanel->ActiveChildren())
        rows.push_back(child->Owner().GetComponent<TourDetailsRewardView>());
    ASSERT_EQ(rows.size(), 5u) << "every place, not only the three of the map's pop-up";

    const auto share = [](const Ref<UIRect>& panel) { return panel->GetSizing(UIAxis::Vertical).grow; };
    for (size_t place = 0; place < rows.size(); ++place) {
        // Content and empty panel grow by p and 1 - p, which sum to 1, so p is the content's share
        // of the row's height. The list needs an entry for each of the five places, as at() throws
        // beyond its end, and the entries must fall strictly for the height check to hold.
        const float expected = rows[place]->contentPanelSizePercentage.at(place);
        EXPECT_FLOAT_EQ(share(rows[place]->contentPanelLayoutElement), expected) << place;
        EXPECT_FLOAT_EQ(share(rows[place]->emptyPanelLayoutElement), 1.0f - expected) << place;
        if (place > 0)
            EXPECT_LT(rows[place]->contentPanelLayoutElement->Height(),
                      rows[place - 1]->contentPanelLayoutElement->Height())
                << "each place stands lower than the one before";
    }
    // No prize: only the trophies.
    EXPECT_FALSE(rows[4]->chestGroup->IsActive());
    EXPECT_FALSE(rows[4]->currencyGroup->IsActive());
    EXPECT_TRUE(rows[4]->bottomTrophyGroup->IsActive());

    // Index 3 lies beyond a list of two, so the last entry, 0.6, applies and leaves 0.4 empty.
    // Setup sets the shares at once, so no frame is needed before reading them; heights would need
    // a layout pass.
    rows[0]->contentPanelSizePercentage = {1.0f, 0.6f};
    rows[0]->Setup({.index = 3, .rewardType = RewardType::Chest});
    EXPECT_FLOAT_EQ(share(rows[0]->contentPanelLayoutElement), 0.6f);
    EXPECT_FLOAT_EQ(share(rows[0]->emptyPanelLayoutElement), 0.4f);
}

}  // namespace
}  // namespace velkor
