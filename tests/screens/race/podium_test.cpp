/*
 * Shows the podium for a mocked race and checks what the player sees from the cars on the steps to
 * the claim button. Tests edit the fixture's race, and Show copies it into a new state parameter,
 * so an edit reaches the screen only with the next Show. ShowDetails goes on from there, through
 * the standings to the details. The tests then read the view, the scene and the requests that the
 * app root has received.
 */
#include "race/presentation/podium.h"

#include "art/pictures/catalogue_pictures.h"
#include "art/showroom/showroom_scenes.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "engine/input/screen.h"
#include "engine/scene/scenes.h"
#include "graphics/car/car_customizer.h"
#include "graphics/framing/meshes_aggregated_bounds.h"
#include "screens/race/podium/podium_controller.h"
#include "screens/race/podium/podium_mocker.h"
#include "tests/screens/screen_test_base.h"
#include "ui/localization/localization_manager.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PodiumTest : public ScreenTest {
public:
    PodiumTest() {
        frameSeconds = 0.05;
        showroom::RegisterScenes();
        uiContext.navigator->RegisterState(GameStateId::Podium, state);
    }

    // The position must belong to a driver in the list, because the search result is dereferenced
    // without a check. The reference points into race.drivers and dies when that list is replaced.
    DriverInfo& At(int position) {
        return *std::ranges::find(race.drivers, position, &DriverInfo::finalPosition);
    }
    PodiumView& View() const { return state->FindController<PodiumController>()->GetView(); }

    void Show() {
        uiContext.navigator->GotoState(GameStateId::Podium, std::make_shared<PodiumStateParam>(race));
        Step(2);
    }

    // The button that continues is not there 3.5 seconds after the start, so the click waits for
    // 4.5. The second run gives the details and the trophy counter time to finish.
    void ShowDetails() {
        Show();
        Run(4.5);
        ui.Click("general.continue");
        Run(4.0);
    }

    // Counts car customizers below each place, in the podium's own order. A bare step yields 0
    // instead of being left out, so the result also says which step is empty.
    static std::vector<size_t> CarsOnEachStep() {
        std::vector<size_t> counts;
        for (const auto& place : SceneObject::FindComponent<Podium>()->CarsOrderedPosition())
            counts.push_back(place->GetComponentsInChildren<CarCustomizer>().size());
        return counts;
    }

    // Shared with the navigator, so that View can reach the controller of the state on show.
    std::shared_ptr<PodiumState> state = std::make_shared<PodiumState>(factory, cameras);
    PodiumStateParam race = PodiumMocker::MockRace(*game.privateProfile, *game.configDatabase);
};

TEST_F(PodiumTest, GoesFromTheCarsToTheStandingsToTheDetails) {
    // Trading public ids makes the driver in fifth place the player, which brings up the view for
    // a player who missed the podium.
    std::swap(At(3).publicId, At(5).publicId);
    // Both drivers have a best lap of 29.5 seconds, and the fourth has zeros where laps have no
    // time. A zero must not win as the fastest lap, and the tie must still yield one name.
    At(2).lapTimes = {30.0f, 29.5f, 31.0f};
    At(4).lapTimes = {29.5f, 0.0f, 0.0f};
    race.trophies = -8;
    Show();
    EXPECT_THAT(CarsOnEachStep(), ElementsAre(1, 1, 1));
    Run(2.5);
    EXPECT_FALSE(ui.IsVisible("RacePodiumStandingView"));
    Run(1.0);
    EXPECT_EQ(ui.TextOf("PlayerOutOfPodiumView"), "5th");
    EXPECT_FALSE(ui.IsVisible("general.continue"));
    Run(1.0);
    EXPECT_FALSE(ui.CanClick("podium.claim"));

    ui.Click("general.continue");
    Run(1.0);
    EXPECT_FALSE(ui.IsVisible("RacePodiumStandingView"));
    EXPECT_TRUE(ui.CanClick("podium.claim"));
    EXPECT_TRUE(ui.Shows("Your time  01:36.521"));
    EXPECT_TRUE(ui.Shows("00:29.500  MockPlayerName2"));
    // Index 3 is the fourth place. Its two laps without a time leave no total, so a placeholder
    // stands there rather than the 29.5 seconds of the one lap driven.
    EXPECT_EQ(View().rankingItems[3]->totalTime->Text(), "--:--:--");
    EXPECT_TRUE(ui.Shows("Power")) << "says what the cars' numbers are";
    EXPECT_EQ(View().trophyReward.label->Text(), "<color=#FFA9A9>-8");
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// The list shows each car in the looks in which it stands on the podium.
TEST_F(PodiumTest, TheRankingShowsEachCarInItsLooks) {
    const ConfigDatabase& database = *game.configDatabase;
    // The same car at the same part levels, differing from the mocked one in its decal and paint.
    auto dressed = std::make_shared<CarItem>(At(2).deck.Car()->Data(), nullptr, database.Decals()[1],
                                             database.Paints()[3], At(2).deck.Car()->GetPartsAbsoluteLevel(),
                                             *database.GetGameData().config);
    At(2).deck.UpdateCar(dressed);
    const CarItem& rival = *dressed;
    Show();
    EXPECT_EQ(View().rankingItems[1]->carThumb->SpriteName(), CarPicture(rival));
    // Without this difference the check above would also pass for a list that shows the plain
    // catalogue icon.
    EXPECT_NE(CarPicture(rival), rival.Data()->icon);
}

TEST_F(PodiumTest, KeepsTheCarsInViewAndAboveTheStandings) {
    // A narrow 4:3 screen and a wide 21:9 one, since the framing depends on the aspect ratio.
    for (const auto [width, height] : {std::pair(1024, 768), {2520, 1080}}) {
        Service<Screen>().Resize(width, height);
        Show();
        Run(6.0);
        const Camera& camera = *SceneObject::FindWithTag(showroom::PodiumCameraTag)->GetComponent<Camera>();
        const float cardTop = ui.Find("PlayerPodiumStandingView").WorldBounds().Max().y;
        // The free area runs from the upper edge of the player's card to the top of the screen.
        // Every corner of the cars' bounds has to project into it.
        const Rect room = Rect::FromMinMax({0.0f, cardTop}, camera.PixelSize());
        for (const auto* bounds : SceneObject::FindWithTag(showroom::PodiumSpawnTag)
                                      ->GetComponentsInChildren<MeshesAggregatedBounds>()) {
            for (const Vector3 corner : bounds->GetWorldPoints()) {
                const Vector3 seen = camera.WorldToScreen(corner);
                EXPECT_TRUE(room.Contains({seen.x, seen.y})) << width << "x" << height;
            }
        }
        // The next pass finds its camera and cars by tag, so this pass's scene must be gone by
        // then.
        Service<Scenes>().Unload(showroom::PodiumScene);
    }
}

TEST_F(PodiumTest, NamesTheTrackInThePlayersLanguage) {
    LocalizationManager::Start("es");
    Show();
    const std::string& title = game.configDatabase->Tracks()[race.trackId]->trackTitle;
    // Makes sure that the title has a translation; otherwise the next check would pass for an
    // untranslated label.
    EXPECT_NE(LocalizedText(title), title);
    EXPECT_EQ(View().trackName->PlainText(), LocalizedText(title));
}

TEST_F(PodiumTest, ShowsAnAbortedRaceWithHostileNamesAfterAFullOne) {
    ShowDetails();
    // The braces copy both drivers before the assignment replaces the list they come from.
    race.drivers = {At(3), At(1)};
    for (DriverInfo& driver : race.drivers) driver.lapTimes.clear();
    // Position 0 puts the driver on no step, hence the expected 1, 0, 0. From here on At(3) has
    // nothing to find.
    At(3).finalPosition = 0;
    At(1).flagId = UniqueId::Generate();
    // Markup in a name has to appear as typed and must not act on the label.
    At(1).playerName = "<size=900>x";
    ShowDetails();

    EXPECT_THAT(CarsOnEachStep(), ElementsAre(1, 0, 0));
    EXPECT_TRUE(ui.Shows("<size=900>x"));
    EXPECT_FALSE(ui.Shows("Fastest lap"));
    EXPECT_FALSE(ui.Shows("MockPlayerName4"));
    EXPECT_THAT(log.Errors(), IsEmpty());

    // A single timed lap is enough to bring the fastest lap back, with the name still written
    // literally.
    At(1).lapTimes = {20.0f};
    ShowDetails();
    EXPECT_TRUE(ui.Shows("00:20.000  <size=900>x"));
}

TEST_F(PodiumTest, ClaimingLeadsToThePendingChestOrThePrizeOrTheMenu) {
    const auto claim = [&] {
        ShowDetails();
        ui.Click("podium.claim");
    };
    // Four claims follow. A pending chest comes first, and once it is no longer pending the claim
    // goes to the menu although the race still has a prize. Without a chest id the prize of 250 is
    // shown, and without a prize the menu comes again.
    race.prize = CurrencyReward{game.configDatabase->SoftCurrencyData()->id, 250};
    Stage(Profile(), [&](PlayerLedger player) { player.record.pendingChests = {*race.gachaId}; });
    claim();
    EXPECT_THAT(game.privateProfile->pendingChests, ElementsAre(*race.gachaId))
        << "the chest takes it as it opens";
    Stage(Profile(),
          [&](PlayerLedger player) { player.record.pendingChests.clear(); });  // as the chest's opening does
    claim();
    race.gachaId.reset();
    claim();
    race.prize.reset();
    claim();
    EXPECT_THAT(app.requests, ElementsAre("chest", "menu", "250 coins", "menu"));

    // A prize in another currency is shown and summed up in it.
    const CurrencyReward gems{game.configDatabase->HardCurrencyData()->id, 40};
    race.prize = gems;
    claim();
    EXPECT_THAT(app.summaries.back(), ElementsAre(Reward(gems)));
    EXPECT_EQ(View().softReward.image->SpriteName(), game.configDatabase->HardCurrencyData()->icon);
    // Two empty names would satisfy the comparison above.
    EXPECT_FALSE(View().softReward.image->SpriteName().empty());
}

TEST_F(PodiumTest, TheCounterChangesTourOnlyWhenItCrossesTheThreshold) {
    const auto first = game.configDatabase->GetFirstTour();
    const auto second = first->NextTour();
    const int entry = second->config->minTrophiesToEnter;
    // Leaves the total one short of the threshold. With an entry at 100 and 40 trophies held, the
    // reward is 59 and the counter ends at 99/100.
    race.trophies = entry - game.privateProfile->GetActiveCarTrophies() - 1;
    ShowDetails();
    EXPECT_TRUE(ui.Shows(fmt::format("{}/{}", entry - 1, entry)));
    EXPECT_FALSE(ui.Shows("Promoted"));

    // One trophy more reaches the threshold exactly, which already promotes, and the counter's
    // target moves on to the tour after.
    ++race.trophies;
    ShowDetails();
    EXPECT_TRUE(ui.Shows(fmt::format("{}/{}", entry, second->NextTour()->config->minTrophiesToEnter)));
    EXPECT_TRUE(ui.Shows("Promoted"));

    // The counter is set up directly for the way down: it stands at the least that the second tour
    // allows, and losing one trophy drops it to the first.
    PodiumTrophyCounter& counter = *View().trophyCounter;
    counter.Setup({.IsDemotion = true,
                   .CurrentTrophies = second->config->minTrophiesToStay,
                   .TrophiesReward = -1,
                   .CurrentTour = {1000, false, second},
                   .NextTour = PodiumModel::Tour{entry, false, first}});
    counter.AnimateTourRewards();
    Run(3.5);
    EXPECT_TRUE(ui.Shows("Relegated"));
    EXPECT_FALSE(ui.Shows("Promoted"));
    EXPECT_EQ(counter.tourIcon->SpriteName(), first->icon);
}

/// The race's settlement has granted its trophies before the podium shows: its counter runs from the active
/// car's as the race found them.
TEST_F(PodiumTest, ASettledRacesCounterRunsFromTheTrophiesThatTheRaceFound) {
    const auto tour = game.privateProfile->GetActiveCarTour();
    const int entry = tour->NextTour()->config->minTrophiesToEnter;
    const int before = game.privateProfile->GetActiveCarTrophies();
    // The one trophy won must not promote, or the counter would show another target than this
    // entry.
    ASSERT_LT(before + 1, entry);
    race.trophies = 1;
    race.trophiesBefore = before;
    race.tourBefore = tour;
    // The profile now holds the reward already. With 10 trophies before, the counter must end at
    // 11; starting from the profile's 11 it would end at 12.
    StageTrophies(Profile(), Profile().activeCarId, race.trophies);
    ShowDetails();
    EXPECT_TRUE(ui.Shows(fmt::format("{}/{}", before + 1, entry)));
}

}  // namespace
}  // namespace velkor
