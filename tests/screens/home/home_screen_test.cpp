#include "data/cars/car_item.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "metagame/economy/progress_rules.h"
#include "screens/cars/service_view.h"
#include "screens/home/bottom_bar_controller.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_view.h"
#include "screens/home/top_bar_controller.h"
#include "screens/popups/info_pop_up.h"
#include "tests/screens/home/home_test_base.h"

namespace velkor {
namespace {

class PiggyLog final : public NullVelkorAnalytics {
public:
    void PiggyBankFillEnoughToOpen(const std::string&, int) override { events.emplace_back("enough"); }
    void PiggyBankFillFull(const std::string&, int) override { events.emplace_back("full"); }

    std::vector<std::string> events;
};

class HomeScreen : public HomeTest {
protected:
    HomeScreen() { game.analytics = analytics; }

    /// A bank of the first tier with this fill, which opens at `minPointsToOpen` and is full at `maxPoints`.
    const PiggyBankConfig::DataConfig& GiveBank(int fill) {
        Stage(Profile(), [&](PlayerLedger player) {
            player.record.piggyBank = PiggyBank::PiggyBankInfo{.fillPoints = fill, .tier = 0};
        });
        return game.configDatabase->GetPiggyBankData().piggyBankConfigs.data.at(0);
    }

    void SetFill(int fill) {
        Stage(Profile(), [&](PlayerLedger player) { player.record.piggyBank->fillPoints = fill; });
    }
    int StoredFill() { return Service<Preferences>().GetInt(HomeController::PreviousFillKey, -1); }

    /// What a race's settlement does: it grants `won`, and the app root keeps it for home to count up.
    void SettleRace(std::vector<Reward> won) {
        const int reach = ProgressRules::TrophyRoadReach(Profile().Record(), *game.configDatabase);
        Stage(Profile(), [&](PlayerLedger player) { player.ApplyRewards(won); });
        app.CountUp().Keep(game.privateProfile, {.won = std::move(won), .trophyRoadReach = reach});
    }

    std::shared_ptr<PiggyLog> analytics = std::make_shared<PiggyLog>();
};

TEST_F(HomeScreen, AfterARaceCountsTheTrophiesAndCoinsInOnceTheTokensHaveFlown) {
    const UniqueId soft = game.configDatabase->SoftCurrencyData()->id;
    const int coins = Profile().SoftCurrency();
    const int trophies = Profile().TotalPlayerTrophies();
    SettleRace({CurrencyReward{soft, 250}, EloReward{12, Profile().activeCarId}});

    navigator.PushState(GameStateId::Home, nullptr, true);
    Step(2);
    TopBarView& bar = Controller<TopBarViewController>()->GetView();
    EXPECT_EQ(bar.ShownSoft(), coins) << "the coins wait for their tokens";
    EXPECT_EQ(bar.ShownTrophies(), trophies);
    EXPECT_FALSE(app.CountUp().For(Profile())) << "counted up once";

    Run(5.0);
    EXPECT_EQ(bar.ShownSoft(), coins + 250);
    EXPECT_EQ(ui.TextOf("TopBarView.Soft"), Utils::FormatNumber(coins + 250));
    EXPECT_EQ(bar.ShownTrophies(), trophies + 12);
    navigator.PushState(GameStateId::Store);
    Run(1.0);
    navigator.Back();
    Run(5.0);
    // Home is built afresh on the way back: its bar is a new one.
    EXPECT_EQ(Controller<TopBarViewController>()->GetView().ShownSoft(), coins + 250)
        << "nothing is counted twice";
}

/// The race's settlement has granted everything: until home counts it up, the top bar and the bottom bar
/// show the balances and the trophy road as the player saw them before the race, and then as they are. A
/// copy that a reconnect brings has nothing to count up.
TEST_F(HomeScreen, UntilHomeCountsARaceUpTheBarsShowWhatThePlayerSawBeforeIt) {
    // The first prize of the road a few trophies off, every one below it collected.
    const auto& road = Profile().trophyRoadRewardItems;
    int prize = std::numeric_limits<int>::max();
    for (const auto& [id, item] : road) prize = std::min(prize, item.data->config->trophies);
    Stage(Profile(), [&](PlayerLedger player) {
        auto& trophies = player.record.playerTrophies;
        auto entry = trophies.trophiesPerCar.at(Profile().activeCarId);
        entry.currentTrophies = entry.maxTrophies = prize - 3;
        trophies = {{{Profile().activeCarId, entry}}, prize - 3};
        for (const auto& [id, item] : road)
            if (item.data->config->trophies < prize) player.record.collectedTrophyRoadRewards.push_back(id);
    });
    const int hard = Profile().HardCurrency();
    ASSERT_FALSE(Profile().AnyRewardAvailableOnTrophyRoad());
    SettleRace({CurrencyReward{game.configDatabase->HardCurrencyData()->id, 7},
                EloReward{5, Profile().activeCarId}});
    ASSERT_TRUE(Profile().AnyRewardAvailableOnTrophyRoad()) << "the race reached it";

    const TopBarModel before = factory.CreateTopBar(nullptr)->GetViewModel();
    EXPECT_EQ(before.Trophies, prize - 3);
    EXPECT_EQ(before.HardCurrency, hard);
    EXPECT_FALSE(before.RewardAvailableOnTrophyRoad);

    EnterHome();
    Run(5.0);
    const TopBarModel after = Controller<TopBarViewController>()->GetViewModel();
    EXPECT_EQ(after.Trophies, prize + 2);
    EXPECT_EQ(after.HardCurrency, hard + 7);
    EXPECT_TRUE(after.RewardAvailableOnTrophyRoad);

    SettleRace({EloReward{5, Profile().activeCarId}});
    ASSERT_TRUE(app.CountUp().For(Profile()));
    SignIn(MakeProfile({.profile = {Profile().Record()}}));
    EXPECT_FALSE(app.CountUp().For(Profile()));
    EXPECT_EQ(factory.CreateTopBar(nullptr)->GetViewModel().Trophies, Profile().TotalPlayerTrophies())
        << "the backend's copy shows what it holds";
}

TEST_F(HomeScreen, ATrophyGainFeedsThePiggyBankNoticeAndReportsTheThresholdCrossed) {
    const auto& tier = GiveBank(0);
    EnterHome();
    const UniqueId car = Profile().activeCarId;
    const auto win = [&](int trophies) { StageTrophies(Profile(), car, trophies); };

    SetFill(tier.minPointsToOpen - 1);
    win(-3);
    EXPECT_EQ(StoredFill(), -1) << "a loss stores nothing";

    win(5);
    EXPECT_EQ(StoredFill(), tier.minPointsToOpen - 1);
    EXPECT_TRUE(analytics->events.empty());

    SetFill(tier.minPointsToOpen);
    win(5);
    SetFill(tier.maxPoints);
    win(5);
    win(5);  // the same fill again: stored, not reported
    EXPECT_THAT(analytics->events, testing::ElementsAre("enough", "full"));
    EXPECT_EQ(StoredFill(), tier.maxPoints);

    Stage(Profile(), [](PlayerLedger player) { ProgressRules::MissOutPiggyBank(player); });
    GiveBank(tier.minPointsToOpen + 1);
    win(5);
    EXPECT_EQ(StoredFill(), tier.minPointsToOpen + 1) << "the old, higher fill only gives way";
    EXPECT_EQ(analytics->events.size(), 2u);
}

TEST_F(HomeScreen, TheTourWidgetCountsTowardTheNextToursEntryAsMatchmakingAndTheLevelUpDo) {
    // Midway through the second tour, whose own span of trophies differs from the next tour's entry.
    const auto& second = *game.configDatabase->Tours()[size_t{1}];
    const int entry = second.NextTour()->config->minTrophiesToEnter;
    const int trophies = second.config->minTrophiesToEnter + 80;
    ASSERT_NE(second.config->totalTrophies, entry);
    StageTrophies(Profile(), Profile().activeCarId, trophies - Profile().GetActiveCarTrophies());
    ASSERT_EQ(Profile().GetActiveCarTour()->id, second.id);
    EnterHome();
    EXPECT_TRUE(ui.Shows(fmt::format("{}/{}", trophies, entry)));
}

// The fuel panel stands over the garage car's nose, and with a full tank its refuel button is a faint,
// disabled one: the panel itself must hide the car, or the nose shows through the button.
TEST_F(HomeScreen, TheFuelPanelOverTheGarageCarLetsNoneOfItThrough) {
    StageCar(Profile(), Profile().activeCarId, [](CarItem& car) { car.FulfillService(); });
    EnterHome();
    const ServiceView& fuel = *Controller<HomeController>()->GetView()._serviceView;
    ASSERT_TRUE(fuel.disabledRefuel->IsActive()) << "a full tank";
    EXPECT_EQ(UIRect::Of(*fuel.root).GetGraphic()->GetColor().a, 1.0f);
}

TEST_F(HomeScreen, LeavingHomeDismissesEveryStackedPopUp) {
    EnterHome();
    popUps.ShowPopUps({factory.CreateInfoPopUp({"a", "b"}), factory.CreateInfoPopUp({"c", "d"})});
    ASSERT_TRUE(popUps.IsShowing());
    navigator.PushState(GameStateId::Cars);
    EXPECT_FALSE(popUps.IsShowing());
}

TEST_F(HomeScreen, EachBottomBarTabReachesItsScreenAndPlayReachesTheTourMap) {
    Service<Preferences>().SetInt(BottomBarController::_nextTrophiesToShowTrophRoadTipKey, 1'000'000);
    for (const auto& [tab, state] : std::vector<std::pair<std::string, GameStateId>>{
             {"bottom_bar.cars", GameStateId::Cars},
             {"bottom_bar.store", GameStateId::Store},
             {"bottom_bar.workshop", GameStateId::Workshop},
             {"bottom_bar.customization", GameStateId::Customization},
             {"Play", GameStateId::TourMap}}) {
        EnterHome();
        ui.Click(tab);
        Run(0.5);
        EXPECT_EQ(navigator.CurrentState(), state) << tab;
    }
}

TEST_F(HomeScreen, TheWorkshopSaysItHoldsNothingYetBetweenBarsThatLeadOn) {
    EnterHome();
    ui.Click("bottom_bar.workshop");
    Run(0.5);
    ASSERT_EQ(navigator.CurrentState(), GameStateId::Workshop);
    EXPECT_TRUE(ui.IsVisible("workshop.empty"));
    EXPECT_TRUE(ui.CanClick("bottom_bar.cars"));
    EXPECT_TRUE(ui.CanClick("Play"));
    EXPECT_TRUE(ui.CanClick("TopBarView.Profile")) << "the top bar is there too";
    ui.Click("bottom_bar.home");
    Run(1.0);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Home);
}

}  // namespace
}  // namespace velkor
