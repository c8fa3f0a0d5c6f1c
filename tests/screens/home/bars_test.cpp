/*
 * Covers the bars around the home screen and the burst of reward tokens that flies to the trophy
 * counter. EnterHome builds the screen, after which the tests look controllers up by type, change
 * the profile through Stage or StageCurrency and let time pass with Step or Run. What a bar shows
 * is then compared with the profile, with the navigator's current state or with the stack of
 * pop-ups. Several cases enter home again after staging, so that the bars are set up from the new
 * data.
 */
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "metagame/profile/private_profile.h"
#include "screens/home/bottom_bar_controller.h"
#include "screens/home/match_reward_animation.h"
#include "screens/home/top_bar_controller.h"
#include "tests/screens/home/home_test_base.h"
#include "ui/localization/localization_manager.h"

namespace velkor {
namespace {

class Bars : public HomeTest {
protected:
    // The controller is looked up at each call and not kept, so this may be used again after
    // another EnterHome.
    TopBarView& Bar() { return Controller<TopBarViewController>()->GetView(); }
    UniqueId Soft() { return game.configDatabase->SoftCurrencyData()->id; }
    UniqueId Hard() { return game.configDatabase->HardCurrencyData()->id; }
};

TEST_F(Bars, TheRootShowsSettingsAndADeeperScreenBackAndHome) {
    EnterHome();
    EXPECT_TRUE(Bar()._settingsButton->IsActive());
    EXPECT_FALSE(Bar()._backButton->IsActive());
    EXPECT_FALSE(Bar()._lobbyButton->IsActive());

    navigator.PushState(GameStateId::Cars);
    // This bar is made while Cars lies on top of Home, and its buttons follow from that depth.
    // They are already set before any Present. The null argument means that no leave confirmation
    // is asked for.
    const auto deeper = factory.CreateTopBar(nullptr);
    EXPECT_FALSE(deeper->GetView()._settingsButton->IsActive());
    EXPECT_TRUE(deeper->GetView()._backButton->IsActive());
    EXPECT_TRUE(deeper->GetView()._lobbyButton->IsActive());
}

TEST_F(Bars, ASpendCountsDownAtOnceAndTwoGainsEndOnTheLaterTotal) {
    EnterHome();
    const int start = Profile().HardCurrency();
    // StageCurrency takes a change and not a total: -5 leaves the player with five fewer.
    StageCurrency(Profile(), Hard(), -5);
    Step();
    EXPECT_LT(Bar().ShownHard(), start) << "it counts down at once";
    Run(1.5);
    EXPECT_EQ(Bar().ShownHard(), start - 5);

    // The two gains overlap. The count must end at -5 + 40 + 60 = 95 above the start; stopping at
    // the first gain's total would give 35.
    StageCurrency(Profile(), Hard(), 40);
    StageCurrency(Profile(), Hard(), 60);
    Run(0.5);
    EXPECT_EQ(Bar().ShownHard(), start - 5) << "gains wait for their tokens";
    Run(5.0);
    EXPECT_EQ(Bar().ShownHard(), start + 95);
}

TEST_F(Bars, ANewScreenStopsTheCountsThatTheLastOneStarted) {
    EnterHome();
    TopBarView& view = Bar();  // one view serves the bar of every screen
    // The view is told of a lower total directly, which starts a count while the profile stays as
    // it was.
    view.SoftCurrencyChanged(view.ShownSoft() - 900);
    Step();
    TopBarModel next = Controller<TopBarViewController>()->GetViewModel();
    next.SoftCurrency = 777;
    // Setup has to end the running count. Otherwise its remaining steps would write over 777
    // during the Run below.
    view.Setup(next);
    Run(2.0);
    EXPECT_EQ(view.ShownSoft(), 777);
    EXPECT_EQ(ui.TextOf("TopBarView.Soft"), "777");
}

// Trophies, coins and gems share one way of writing an amount in each language.
TEST_F(Bars, TrophiesAreWrittenAsTheCoinsBesideThemInEachLanguage) {
    // Both amounts are above a thousand because the grouping mark is what differs: 3310 reads
    // 3,310 in English and 3.310 in Spanish.
    for (const auto [language, trophies, coins] :
         {std::tuple{"en", "3,310", "1,049"}, {"es", "3.310", "1.049"}}) {
        // The language is set before EnterHome, so the screen is built in it.
        LocalizationManager::Start(language);
        EnterHome();
        TopBarView& view = Bar();
        TopBarModel model = Controller<TopBarViewController>()->GetViewModel();
        model.Trophies = 3310;
        model.SoftCurrency = 1049;
        view.Setup(model);
        EXPECT_EQ(view._trophies->Text(), trophies) << language;
        EXPECT_EQ(ui.TextOf("TopBarView.Soft"), coins) << language;
        // A change writes the trophies by another path than Setup. The amount is the same, so the
        // text must be too.
        view.TrophiesChangeInstant(3310, false, 0.0f, "", "");
        EXPECT_EQ(view._trophies->Text(), trophies) << language << ", after a change";
    }
}

TEST_F(Bars, TheStoreButtonsAreSilentOnTheStoreAndALeaveConfirmationGuardsTheWay) {
    EnterHome();
    // Holds the bar's answer callback until the test calls it, which makes the wait visible. It is
    // declared before the bar because the lambda writes to it by reference.
    std::function<void(bool)> pending;
    const auto guarded =
        factory.CreateTopBar([&](std::function<void(bool)> answer) { pending = std::move(answer); });
    guarded->Present(true);
    guarded->OpenLeaderboards();
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Home) << "waiting for the screen's answer";
    pending(false);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Home);
    // A refusal drops the request, so a second press has to ask again and put a new callback in
    // pending.
    guarded->OpenLeaderboards();
    pending(true);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Leaderboards);

    navigator.PushState(GameStateId::Store);
    const auto onStore = factory.CreateTopBar(nullptr);
    onStore->Present(true);
    onStore->ShowCoinsStore();
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Store);
    EXPECT_TRUE(navigator.CanBack());
    // The stack is Home, Leaderboards, Store, so one Back reaches Leaderboards. With a second
    // store on top it would land on Store.
    navigator.Back();
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Leaderboards) << "no second store was stacked";
}

TEST_F(Bars, APlayersNameIsShownAsWrittenEvenWithTags) {
    EnterHome();
    // The name changes after home is entered, so it has to reach a bar that is already showing.
    // PlainText must give the tags back as characters and not treat them as styling.
    Stage(Profile(), [](PlayerLedger player) { player.record.name = "<b>Vex</b>"; });
    EXPECT_EQ(Bar()._name->PlainText(), "<b>Vex</b>");
}

TEST_F(Bars, TheSocialTipRunsItsActionOnceWhenTheSettingsOpen) {
    EnterHome();
    int taps = 0;
    const auto bar = Controller<TopBarViewController>();
    bar->ShowSocialMediaTip([&] { ++taps; });
    EXPECT_TRUE(Bar()._socialMediaTip->IsActive());
    bar->OpenSettings();
    // Closes the settings so that they can be opened a second time; by then the tip's action must
    // be gone.
    popUps.Back();
    bar->OpenSettings();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(Bar()._socialMediaTip->IsActive());
}

TEST_F(Bars, TheTrophyRoadBarFillsFromTheLastPrizeToTheNextAndFullWhileOneWaits) {
    std::vector<int> thresholds;
    for (const auto& reward : game.configDatabase->TrophyRoadRewards())
        thresholds.push_back(reward->config->trophies);
    std::ranges::sort(thresholds);
    // A gap of four or more keeps the integer quarter at one trophy or above, so the first case
    // lies strictly between two prizes. adjacent_find returns the first of the pair, so the
    // element after it exists.
    const auto gap = std::ranges::adjacent_find(thresholds, [](int a, int b) { return b - a >= 4; });
    ASSERT_NE(gap, thresholds.end());
    const int from = *gap, to = *std::next(gap);
    const UniqueId car = Profile().activeCarId;
    struct Case {
        int trophies;
        bool collected;
        float ratio;
    };
    // Between prizes at 100 and 200, the cases are 125 trophies with 25 / 100 = 0.25, 100 trophies
    // with 0, and 150 with an uncollected prize, which fills the bar to 1 instead of 0.5.
    for (const Case& c :
         {Case{from + (to - from) / 4, true, static_cast<float>((to - from) / 4) / (to - from)},
          Case{from, true, 0.0f}, Case{from + (to - from) / 2, false, 1.0f}}) {
        SCOPED_TRACE(testing::Message()
                     << c.trophies << " trophies" << (c.collected ? "" : ", a prize waits"));
        // The reward adds to the present total, so the difference is applied. In that example the
        // second case needs -25, to come back from 125 to 100.
        const int change = c.trophies - Profile().TotalPlayerTrophies();
        Stage(Profile(), [&](PlayerLedger player) {
            player.ApplyReward(EloReward{change, car});
            // The list is rebuilt for each case. Either every prize up to the total is marked as
            // collected, so none waits, or none is, so at least one does.
            auto& collected = player.record.collectedTrophyRoadRewards;
            collected.clear();
            for (const auto& reward : player.catalogue.TrophyRoadRewards()) {
                if (c.collected && reward->config->trophies <= c.trophies) collected.push_back(reward->id);
            }
        });
        ASSERT_EQ(Profile().TotalPlayerTrophies(), c.trophies);
        EnterHome();
        EXPECT_NEAR(Controller<TopBarViewController>()->GetViewModel().NextRewardRatio, c.ratio, 1e-4f);
    }
}

TEST_F(Bars, TheTrophyRoadTipComesAtDoublingTotalsOnlyWithARewardToOffer) {
    const std::string_view key = BottomBarController::_nextTrophiesToShowTrophRoadTipKey;
    const int total = Profile().TotalPlayerTrophies();
    const bool rewardWaits = Profile().AnyRewardAvailableOnTrophyRoad();
    // With a total of 120, a threshold of 121 is not reached: the key stays and play goes on to
    // the tour map. A threshold of 120 is reached, and if a reward waits the tip shows and the key
    // moves to 240. A key that changed therefore stands for a tip that was shown.
    for (const auto& [threshold, after] :
         std::vector<std::pair<int, int>>{{total + 1, total + 1}, {total, rewardWaits ? 2 * total : total}}) {
        Service<Preferences>().SetInt(key, threshold);
        EnterHome();
        Controller<BottomBarController>()->OnClickButtonPlay();
        Run(0.5);
        EXPECT_EQ(Service<Preferences>().GetInt(key), after) << threshold;
        EXPECT_EQ(popUps.IsShowing(), after != threshold) << threshold;
        if (after == threshold) EXPECT_EQ(navigator.CurrentState(), GameStateId::TourMap) << threshold;
    }
}

TEST_F(Bars, TheTrophyRoadTipLeadsToTheRoadOnlyWhenThePlayerWantsToCollect) {
    ASSERT_TRUE(Profile().AnyRewardAvailableOnTrophyRoad());
    for (const auto& [answer, screen] : std::vector<std::pair<std::string_view, GameStateId>>{
             {"No", GameStateId::Home}, {"Close", GameStateId::Home}, {"Yes", GameStateId::TrophyRoad}}) {
        // A threshold of zero is reached by any total. It is written again for each answer because
        // showing the tip raises it.
        Service<Preferences>().SetInt(BottomBarController::_nextTrophiesToShowTrophRoadTipKey, 0);
        EnterHome();
        ui.Click("Play");
        Run(0.5);
        ASSERT_TRUE(popUps.IsShowing()) << answer;
        ui.Click(answer);
        Run(0.5);
        EXPECT_FALSE(popUps.IsShowing()) << answer;
        EXPECT_EQ(navigator.CurrentState(), screen) << answer;
    }
}

TEST_F(Bars, TheCarsBadgeCountsWhatCanBeUpgradedOrUnlockedAndTheCurrentTabDoesNothing) {
    EnterHome();
    BottomBarView& view = Controller<BottomBarController>()->GetView();
    // Holds for any starting profile: the badge is up exactly when it has a number to show.
    const bool badge = view.carsButtonView->_notificationGroup->IsActive();
    EXPECT_EQ(badge, !view.carsButtonView->_notificationText->Text().empty());

    StageCurrency(Profile(), Hard(), 0);
    // Picking the tab of the current screen must not push Home a second time, which CanBack would
    // reveal.
    Controller<BottomBarController>()->OnStateChanged(GameStateId::Home);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Home);
    EXPECT_FALSE(navigator.CanBack());
}

TEST_F(Bars, TheCarsBadgeCountsOneForEachCarThatTheBlueprintsUnlockAndTheStoreBadgeAFreeDeal) {
    // A copy of the wallet, because the loop below changes the wallet while it walks through the
    // entries. Coins are left alone, so the blueprints decide what can be unlocked.
    const auto held = Profile().userWallet.Currency();
    for (const auto& [id, amount] : held)
        if (id != Soft()) StageCurrency(Profile(), id, -amount);
    Stage(Profile(), [&](PlayerLedger player) {
        // The next renewal is an hour away, so home does not ask for new deals, whose arrival
        // would badge the store tab.
        player.record.dailyDeals.refreshAt = Service<WallClock>().UtcNow() + TimeSpan::FromHours(1);
    });
    EnterHome();
    BottomBarController& bar = *Controller<BottomBarController>();
    BottomBarButtonView& cars = *bar.GetView().carsButtonView;
    BottomBarButtonView& store = *bar.GetView().storeButtonView;
    EXPECT_FALSE(cars._notificationGroup->IsActive()) << "coins alone hold nothing back, and buy nothing";
    EXPECT_EQ(cars._notificationText->Text(), "");

    std::vector<std::shared_ptr<const CarItem>> locked;
    for (const auto& car : Profile().inventory.GetAllCars())
        if (!car->Owned()) locked.push_back(car);
    ASSERT_GE(locked.size(), 2u);
    // The blueprints add up over the passes: the first car's are still held when the second car's
    // arrive, so the badge goes from 1 to 2.
    for (size_t unlockable = 1; unlockable <= 2; ++unlockable) {
        for (const GenericCurrency& line : locked[unlockable - 1]->GetUnlockCost()->buyInfoCurrency)
            if (line.id != Soft()) StageCurrency(Profile(), line.id, line.amount);
        // The resync makes the bar count again after the wallet has changed.
        bar.OnResync();
        EXPECT_TRUE(cars._notificationGroup->IsActive());
        EXPECT_EQ(cars._notificationText->Text(), std::to_string(unlockable));
    }

    // Replaces all the deals with a single one and tells whether the store tab is badged. An empty
    // price makes the deal free.
    const auto deals = [&](std::vector<GenericCurrency> price, int left) {
        Stage(Profile(), [&](PlayerLedger player) {
            player.record.dailyDeals.deals = {{.buyInfoCurrency = std::move(price), .availableAmount = left}};
        });
        bar.OnResync();
        return store._notificationGroup->IsActive();
    };
    EXPECT_FALSE(deals({{Soft(), 500}}, 3)) << "a deal with a price";
    EXPECT_FALSE(deals({}, 0)) << "a free deal sold out";
    EXPECT_TRUE(deals({}, 1));
    EXPECT_EQ(store._notificationText->Text(), "!");
}

TEST_F(Bars, ThePlayButtonSinksUnderTheFingerUnlessItIsDisabled) {
    EnterHome();
    PlayButtonView& play = Controller<BottomBarController>()->FindMatchButton();
    using State = PlayButtonView::State;
    play.OnPointerDown();
    EXPECT_EQ(play.GetState(), State::Pressed);
    play.OnPointerUp();
    EXPECT_EQ(play.GetState(), State::Default);
    // Neither press nor release may bring a disabled button back; a release that went to Default
    // regardless would.
    play.SetEnabled(false);
    play.OnPointerDown();
    play.OnPointerUp();
    EXPECT_EQ(play.GetState(), State::Disabled);
    EXPECT_FALSE(play.button->IsInteractable());
}

class RewardTokens : public HomeTest {
protected:
    // Home is entered first because the tokens fly to a counter in its top bar.
    RewardTokens() { EnterHome(); }

    UIRect& Target() { return Controller<TopBarViewController>()->GetView().TrophiesRect(); }
};

TEST_F(RewardTokens, FlyAtMostAPoolfulReportTheFirstArrivalOnceAndDismissThemselves) {
    int firstArrivals = 0;
    int finishes = 0;
    // Fifty tokens are asked for, and the whole pool must take off. The count is compared with the
    // pool's own size, so the test holds for any pool of up to fifty.
    const auto animation =
        factory.CreateRewardAnimation(nullptr, Target(), 50, "icons/coin", [&] { ++finishes; });
    // Connected before Present, so the first arrival cannot be missed.
    animation->OnFirstTrophyArrival.Connect([&] { ++firstArrivals; });
    MatchRewardAnimationView& view = animation->GetView();
    animation->Present(false);
    Step(2);
    const auto flying = std::ranges::count_if(view._rewardTokens,
                                              [](const auto& token) { return token->Owner().IsActive(); });
    EXPECT_EQ(flying, std::ssize(view._rewardTokens));
    Run(4.0);
    EXPECT_EQ(firstArrivals, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(animation->IsPresenting()) << "it gives its view back";
}

TEST_F(RewardTokens, ACounterThatGoesDuringTheBurstTakesTheTokensWithItAndFinishesNothing) {
    int finishes = 0;
    const auto animation =
        factory.CreateRewardAnimation(nullptr, Target(), 5, "icons/coin", [&] { ++finishes; });
    MatchRewardAnimationView& view = animation->GetView();
    animation->Present(false);
    Step(2);
    // The target goes while the tokens are under way. They must all be put away, and the finish
    // callback must stay silent because the burst was not completed.
    Target().Owner().Destroy();
    Run(4.0);
    EXPECT_FALSE(log.Contains("destroyed")) << "nothing reads the counter that has gone";
    EXPECT_TRUE(std::ranges::none_of(view._rewardTokens,
                                     [](const auto& token) { return token->Owner().IsActive(); }));
    EXPECT_EQ(finishes, 0);
}

// With nothing to fly the finish callback does not come, so a caller that waits for it must not
// ask for zero tokens.
TEST_F(RewardTokens, AnAmountOfNoneFliesNothingAndNeverFinishes) {
    int finishes = 0;
    const auto animation =
        factory.CreateRewardAnimation(nullptr, Target(), 0, "icons/coin", [&] { ++finishes; });
    animation->Present(false);
    Run(3.0);
    EXPECT_EQ(finishes, 0);
}

TEST_F(Bars, DealsThatHadRunOutBadgeTheStoreTabAsTheirRenewalArrives) {
    // None free, so that only the renewal can badge the tab; a time passed, so that home asks for new ones.
    Stage(Profile(), [&](PlayerLedger player) {
        // The assignment replaces the whole record and not just the time, which empties the list
        // of deals as well.
        player.record.dailyDeals = {.refreshAt = Service<WallClock>().UtcNow() - TimeSpan::FromHours(1)};
    });
    const std::string route = "metagame.shopHandler.getDailyDeals";
    // The client keeps back its answers to this route until Release, so the bar can be checked
    // while the renewal is still pending.
    client->held.insert(route);
    EnterHome();
    const BottomBarButtonView& store = *Controller<BottomBarController>()->GetView().storeButtonView;
    EXPECT_FALSE(store._notificationGroup->IsActive());
    ASSERT_GE(client->Count(route), 1u);
    // Entering home may ask more than once, and each request needs its own Release. The number is
    // read before the loop starts.
    for (size_t asked = client->Count(route); asked > 0; --asked) client->Release(route);
    Run(0.5);
    EXPECT_FALSE(Profile().dailyDeals.NeedsRefreshing()) << "renewed";
    EXPECT_TRUE(store._notificationGroup->IsActive());
    EXPECT_EQ(store._notificationText->Text(), "") << "the renewal's badge, not a free deal's";
}

}  // namespace
}  // namespace velkor
