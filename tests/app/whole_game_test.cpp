#include "app/app.h"
#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "data/config_database.h"
#include "engine/input/input.h"
#include "metagame/profile/private_profile.h"
#include "race/controllers/game_controller.h"
#include "screens/home/top_bar_view.h"
#include "screens/match/client_online_match.h"
#include "screens/matchmaking/matchmaking_view.h"
#include "screens/matchmaking/matchmaking_view_controller.h"
#include "tests/app/whole_game_test_base.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

using enum GameStateId;
using testing::Contains;
using testing::Not;

/// What the player holds that a race and a chest change.
struct Holdings {
    int soft = 0;
    int hard = 0;
    int races = 0;
    int trophies = 0;
    size_t pendingChests = 0;

    static Holdings Of(const PrivateProfile& profile) {
        return {profile.SoftCurrency(), profile.HardCurrency(), profile.RaceCount(),
                profile.GetActiveCarTrophies(), profile.pendingChests.size()};
    }
    bool operator==(const Holdings&) const = default;
};

void PrintTo(const Holdings& held, std::ostream* out) {
    *out << "soft " << held.soft << ", hard " << held.hard << ", races " << held.races << ", trophies "
         << held.trophies << ", chests " << held.pendingChests;
}

class WholeGame : public WholeGameTest {
public:
    using WholeGameTest::WholeGameTest;

    /// From home to the map, where play can be pressed.
    void ToTheMap() {
        ASSERT_TRUE(ReachesHome());
        ui().Click("Play");
        ASSERT_TRUE(Reaches(TourMap));
        ASSERT_TRUE(RunUntil([&] { return ui().CanClick("tour_map.play"); }));
    }

    /// From home through the map into a search.
    void Search() {
        ASSERT_NO_FATAL_FAILURE(ToTheMap());
        ui().Click("tour_map.play");
        ASSERT_TRUE(Reaches(Matchmaking, 5.0));
    }

    /// From a search to the podium, with its rewards claimed.
    void Race() {
        ASSERT_TRUE(Reaches(Podium, LongestRaceSeconds));
        ASSERT_TRUE(RunUntil([&] { return ui().CanClick("general.continue"); }));
        ui().Click("general.continue");
        TapThrough(Podium, "podium.claim");
    }

    /// Taps through the screen's animations until it gives way.
    void TapThrough(GameStateId screen, std::string_view button) {
        ASSERT_TRUE(Reaches(screen));
        ASSERT_TRUE(RunUntil([&] {
            if (game().Screen() != screen) return true;
            if (ui().CanClick(button)) ui().Click(button);
            return false;
        })) << EnumName(screen);
    }

    size_t RacesOnTheServer() { return game().Venue().Server().ActiveMatches().size(); }
};

TEST_F(WholeGame, ANewPlayerRacesBotsOpensTheChestWonAndKeepsItAllAfterARestart) {
    ASSERT_TRUE(ReachesHome());
    const UniqueId player = Profile().publicId;
    const Holdings before = Holdings::Of(Profile());

    Search();
    ASSERT_TRUE(RunUntil([&] { return game().PlayerCar() != nullptr; }, 30.0))
        << "the search window and a start";
    const auto& drivers = game().Race()->AllDrivers();
    EXPECT_EQ(
        drivers.size(),
        static_cast<size_t>(Client().Game().configDatabase->GetGameData().Mode(GameMode::Versus).maxPlayers));
    EXPECT_EQ(
        std::ranges::count_if(drivers, [&](const auto& entry) { return entry.second.publicId == player; }), 1)
        << "bots in every other seat";
    Race();
    // A winner's chest opens, and its rewards are summed up before home.
    ASSERT_EQ(game().Screen(), Chest) << "a plain driver beats easy bots";
    TapThrough(Chest, "Tap area");
    TapThrough(RewardsSummary, "Continue");
    ASSERT_TRUE(ReachesHome());

    const Holdings won = Holdings::Of(Profile());
    EXPECT_EQ(won.races, before.races + 1);
    EXPECT_GT(won.trophies, before.trophies);
    EXPECT_GT(won.soft, before.soft) << "the chest's coins";
    EXPECT_EQ(won.pendingChests, before.pendingChests) << "the chest won is opened";

    Restart();
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(Profile().publicId, player);
    EXPECT_EQ(Holdings::Of(Profile()), won) << "what the backend stored is what the game showed";
}

TEST_F(WholeGame, TheCarsStoreWorkshopAndStyleTabsReachTheirScreensAndTheHomeButtonLeadsBackToAHomeAtRest) {
    ASSERT_TRUE(ReachesHome());
    for (const auto& [tab, screen] :
         std::vector<std::pair<std::string, GameStateId>>{{"bottom_bar.cars", Cars},
                                                          {"bottom_bar.store", Store},
                                                          {"bottom_bar.workshop", Workshop},
                                                          {"bottom_bar.customization", Customization}}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(RunUntil([&] { return ui().CanClick(tab); })) << tab;
        ui().Click(tab);
        ASSERT_TRUE(Reaches(screen)) << tab;
        {
            const World::Scope scope(world());
            auto* bar = ui().Find("TopBarView.Soft").Owner().GetComponentInParent<TopBarView>();
            ASSERT_TRUE(bar) << tab;
            bar->GotoLobby();
        }
        EXPECT_TRUE(ReachesHome(10.0)) << "from " << tab;
    }
}

TEST_F(WholeGame, AChestOpenedAcrossADroppedLinkShowsWhatTheBackendPaid) {
    Search();
    // Before the race: the chest is granted as the backend rolls it, which may be as its screen comes.
    const int before = Profile().SoftCurrency();
    Race();
    ASSERT_EQ(game().Screen(), Chest);
    ASSERT_TRUE(RunUntil([&] { return ui().CanClick("Tap area"); }));
    ui().Click("Tap area");
    Run(1.0);  // the chest has opened

    int resyncs = 0;
    const Subscription counting = Client().Game().OnResync.Subscribe([&] { ++resyncs; });
    GetApp().ForceDisconnect();
    ASSERT_TRUE(RunUntil([&] { return resyncs == 1; }, 20.0));
    TapThrough(Chest, "Tap area");
    TapThrough(RewardsSummary, "Continue");
    ASSERT_TRUE(ReachesHome());
    const Holdings shown = Holdings::Of(Profile());
    EXPECT_GT(shown.soft, before);

    Restart();
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(Holdings::Of(Profile()), shown) << "the chest's rewards applied once";
}

TEST_F(WholeGame, ACancelledSearchIsBackOnTheMapAndRacesNowhere) {
    Search();
    ASSERT_TRUE(RunUntil([&] { return ui().CanClick("Back"); }));
    ui().Click("Back");
    ASSERT_TRUE(Reaches(TourMap, 5.0));
    Run(10.0);  // longer than the search window
    EXPECT_EQ(game().Screen(), TourMap);
    EXPECT_EQ(RacesOnTheServer(), 0u);
}

TEST_F(WholeGame, WithNoRaceServerTheSearchEndsOnTheMapWith400) {
    {
        const World::Scope scope(game().ServerWorld());
        game().Venue().Server().Owner().DestroyNow();
    }
    Search();
    ASSERT_TRUE(Reaches(TourMap, 10.0));
    EXPECT_TRUE(RunUntil([&] { return ui().Shows("400\n"); }, 2.0));
}

/// Searches end as soon as they can: a lone player races bots at once.
class WholeGameWithoutWaiting : public WholeGame {
public:
    static constexpr double SearchWindowSeconds = 0.1;

    WholeGameWithoutWaiting()
        : WholeGame([](MatchmakingData& matchmaking) {
              EasyBots(matchmaking);
              matchmaking.searchWindowSeconds = SearchWindowSeconds;
          }) {}
};

TEST_F(WholeGameWithoutWaiting, AMatchFoundWithinHalfASecondShowsItsRivalsCountsDownAndOnlyThenJoins) {
    ASSERT_NO_FATAL_FAILURE(ToTheMap());

    // The start of each phase, in virtual seconds since play was pressed on the map.
    double now = 0.0;
    const Subscription clock = world().On(Phase::Input).Subscribe([&] { now += FrameSeconds; });
    struct {
        std::optional<double> search, found, countdown, joined, preview;
    } at;
    const auto mark = [&](std::optional<double>& start, bool begun) {
        if (begun && !start) start = now;
    };
    float rivalsShow = 0.0f;  ///< s, from the push until the last rival is in
    const auto* earlier = Client().Game().clientMatch.get();
    ui().Click("tour_map.play");
    ASSERT_TRUE(RunUntil(
        [&] {
            Navigator& navigator = *Client().UI().navigator;
            const auto search =
                navigator.CurrentState() == Matchmaking
                    ? dynamic_cast<AGameState&>(navigator.State()).FindController<MatchmakingViewController>()
                    : nullptr;
            const MatchmakingView* view = search ? &search->GetView() : nullptr;
            mark(at.search, view != nullptr);
            if (view && !at.found && !view->backButton->IsActive()) {
                at.found = now;
                const auto rivals =
                    static_cast<int>(view->opponentsView->opponentsContainer->Owner().Children().size());
                rivalsShow = view->opponentsView->GetAnimationTime(rivals);
                // The roller stops within one change of track, before the last rival is in.
                EXPECT_GT(rivalsShow, view->trackThumbRoller->singleAnimationTime);
            }
            mark(at.countdown, view && view->tweenCountdown->Owner().IsActiveInHierarchy());
            const auto* match = Client().Game().clientMatch.get();
            mark(at.joined, match && match != earlier);
            mark(at.preview, game().Screen() == TrackPreview);
            return at.preview.has_value();
        },
        20.0));
    ASSERT_TRUE(at.search && at.found && at.countdown && at.joined);

    // The search screen is up once the map's transition is over and its scene loaded.
    EXPECT_LE(*at.search, 0.15 + 4 * FrameSeconds);
    // The backend closes its search window with bots in the empty seats: a frame each way.
    EXPECT_GE(*at.found - *at.search, SearchWindowSeconds);
    EXPECT_LE(*at.found - *at.search, SearchWindowSeconds + 3 * FrameSeconds);
    // The rivals come in one after another, and then the count begins.
    EXPECT_NEAR(*at.countdown - *at.found, rivalsShow, FrameSeconds / 2);
    // The connection starts when the count ends, and takes a few frames on the local network.
    EXPECT_GE(*at.joined - *at.countdown, MatchmakingView::COUNTDOWN_TIME);
    EXPECT_LE(*at.joined - *at.countdown, MatchmakingView::COUNTDOWN_TIME + 0.2);
    // The track preview is the race's first screen.
    EXPECT_LE(*at.preview - *at.joined, 3 * FrameSeconds);

    ASSERT_TRUE(RunUntil([&] { return game().PlayerCar() != nullptr; }, 30.0));
    EXPECT_EQ(RacesOnTheServer(), 1u);
}

/// Two players on this machine, each with a data folder of its own, against one backend.
class TwoPlayers : public WholeGame {
public:
    TwoPlayers()
        : WholeGame([](MatchmakingData& matchmaking) {
              EasyBots(matchmaking);
              matchmaking.searchWindowSeconds = 6.0;
          }) {}

    /// Both at the map, where each can press play.
    void BothAtTheMap() {
        ASSERT_TRUE(ReachesHome());
        AddRival();
        ASSERT_TRUE(RivalReachesHome());
        for (auto [driver, screen] :
             {std::pair(&ui(), std::function([&] { return game().Screen(); })),
              std::pair(&Rival().ui, std::function([&] { return Rival().Screen(); }))}) {
            driver->Click("Play");
            ASSERT_TRUE(RunUntil([&] { return screen() == TourMap && driver->CanClick("tour_map.play"); }));
        }
    }

    WholeGameTest::Rival& Rival() { return *_rival; }
    UniqueId RivalId() { return Rival().client->Game().privateProfile->publicId; }
    /// The rival's race once its cars are on the grid, or null.
    const ClientOnlineMatch* RivalsRace() {
        const auto* match = dynamic_cast<const ClientOnlineMatch*>(Rival().client->Game().clientMatch.get());
        return match && match->Race() && !match->Race()->Controller().AllDrivers().empty() ? match : nullptr;
    }
    /// Taps through whatever the rival's game shows after a race until it is home.
    bool RivalGoesHome() {
        return RunUntil(
            [&] {
                const UIContext& ui = Rival().client->UI();
                if (Rival().Screen() == Home && ui.navigator->State().Active() &&
                    !ui.popUpManager->IsShowing())
                    return true;
                for (const std::string_view button :
                     {"general.continue", "podium.claim", "Tap area", "Continue", "Close"}) {
                    if (Rival().ui.CanClick(button)) {
                        Rival().ui.Click(button);
                        break;
                    }
                }
                return false;
            },
            LongestRaceSeconds);
    }
    /// A player as the backend keeps them.
    Holdings Stored(UniqueId player) {
        const World::Scope scope(world());
        const auto served = Backend().Backend().FindPlayer(player);
        return Holdings::Of(PrivateProfile(served->record.profile, Client().Game().configDatabase));
    }
    Holdings RivalStored() { return Stored(RivalId()); }
    Holdings RivalHolds() { return Holdings::Of(*Rival().client->Game().privateProfile); }
    /// Both search, one after the other, and race each other.
    void RaceEachOther() {
        ASSERT_NO_FATAL_FAILURE(BothAtTheMap());
        ui().Click("tour_map.play");
        Rival().ui.Click("tour_map.play");
        ASSERT_TRUE(RunUntil([&] { return game().PlayerCar() && RivalsRace(); }, 30.0));
    }

    std::vector<UniqueId> Racers() {
        std::vector<UniqueId> racers;
        for (const auto& [id, driver] : game().Race()->AllDrivers()) racers.push_back(driver.publicId);
        return racers;
    }
};

TEST_F(TwoPlayers, WhoSearchInOneTourWithinTheWindowRaceEachOther) {
    BothAtTheMap();
    ui().Click("tour_map.play");
    Run(1.0);
    Rival().ui.Click("tour_map.play");
    ASSERT_TRUE(RunUntil([&] { return game().PlayerCar() && RivalsRace(); }, 30.0));
    EXPECT_THAT(Racers(), Contains(Profile().publicId));
    EXPECT_THAT(Racers(), Contains(RivalId())) << "the other player's car, not a bot's";
    EXPECT_EQ(RivalsRace()->Race()->Controller().AllDrivers().size(), Racers().size());
    EXPECT_EQ(RacesOnTheServer(), 1u);
    EXPECT_TRUE(Reaches(Podium, LongestRaceSeconds));
}

TEST_F(TwoPlayers, AFinisherAndARacerWithNoLapHoldWhatTheBackendStored) {
    ASSERT_NO_FATAL_FAILURE(RaceEachOther());
    const Holdings before = Holdings::Of(Profile());
    const Holdings rivalBefore = RivalStored();
    {
        // The rival stands on the brake: the race server reports the car in its place, with no lap.
        const World::Scope scope(Rival().world);
        Service<Input>().PressKey(Key::Space);
    }
    ASSERT_NO_FATAL_FAILURE(Race());
    if (game().Screen() == Chest) {
        TapThrough(Chest, "Tap area");
        TapThrough(RewardsSummary, "Continue");
    }
    ASSERT_TRUE(ReachesHome());
    ASSERT_TRUE(RivalGoesHome());

    const Holdings finisher = Holdings::Of(Profile());
    EXPECT_EQ(finisher.races, before.races + 1);
    EXPECT_EQ(finisher, Stored(Profile().publicId));
    const Holdings rival = RivalHolds();
    EXPECT_EQ(rival, RivalStored()) << "the game shows no reward that the backend did not pay";
    EXPECT_EQ(rival, rivalBefore) << "a race with no lap counts for nothing";
}

TEST_F(TwoPlayers, OneWhoLeavesMidRaceGetsNothingHereOrOnTheBackend) {
    ASSERT_NO_FATAL_FAILURE(RaceEachOther());
    const Holdings rivalBefore = RivalStored();
    ASSERT_TRUE(RunUntil([&] { return RivalsRace()->Race()->Controller().CurrentState().raceTime > 5.0f; }));
    {
        const World::Scope scope(Rival().world);
        RivalsRace()->Race()->Disconnect();
    }
    ASSERT_NO_FATAL_FAILURE(Race());

    EXPECT_EQ(RivalHolds(), RivalStored());
    EXPECT_EQ(RivalHolds(), rivalBefore);
}

TEST_F(TwoPlayers, OneWhoCancelsIsBackOnTheMapAndTheOtherRacesBots) {
    BothAtTheMap();
    ui().Click("tour_map.play");
    Rival().ui.Click("tour_map.play");
    ASSERT_TRUE(
        RunUntil([&] { return Rival().Screen() == Matchmaking && Rival().ui.CanClick("Back"); }, 5.0));
    Rival().ui.Click("Back");
    ASSERT_TRUE(RunUntil([&] { return Rival().Screen() == TourMap; }, 5.0));
    ASSERT_TRUE(RunUntil([&] { return game().PlayerCar() != nullptr; }, 30.0));
    EXPECT_THAT(Racers(), Not(Contains(RivalId())));
    EXPECT_EQ(Rival().Screen(), TourMap);
}

}  // namespace
}  // namespace velkor
