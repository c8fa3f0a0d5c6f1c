/*
 * Tests the trophy road at two levels: the controller over an offline player, from profile through
 * model to collection request, and the view over hand-made models, for its bar, banners, dividers
 * and arrivals. The controller tests sign a player in, store the last visit's total where no
 * animation is wanted, and only then open the road. The gap between that total and the present one
 * drives the bar, and stops inside the gap unlock as the bar runs. The view tests load one view
 * each and set it up again for every model they show.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "art/pictures/catalogue_pictures.h"
#include "data/cars/car_item.h"
#include "engine/canvas/canvas.h"
#include "engine/io/preferences.h"
#include "foundation/text/formatting.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"
#include "progression/leagues/league_top_item.h"
#include "progression/leagues/league_view.h"
#include "progression/trophy_road/trophy_road_controller.h"
#include "progression/trophy_road/trophy_road_model.h"
#include "progression/trophy_road/trophy_road_reward_view.h"
#include "progression/trophy_road/trophy_road_tip_pop_up.h"
#include "screens/home/home_links.h"
#include "screens/rewards/chest_controller.h"
#include "screens/rewards/rewards_summary.h"
#include "tests/screens/screen_test_base.h"
#include "tests/screens/scripted_metagame.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

// The scripted client counts requests by this route, which is how a test tells one collection from
// two or from none.
constexpr std::string_view CollectRoute = "metagame.trophyroadHandler.collectReward";

/// The road over the offline player, with the screens that a collection leads to standing by as blanks.
class TrophyRoadTest : public ScreenTest {
protected:
    // The client is ready here because the member initialisers run before this body. Home is
    // pushed first, so that the road opens on top of it and Back has a state to return to.
    TrophyRoadTest() {
        game.UseProviders(std::make_shared<Providers>(client, game.configDatabase));
        navigator.RegisterState(GameStateId::Home, std::make_shared<BlankState>(factory, cameras));
        navigator.RegisterState(GameStateId::TrophyRoad, std::make_shared<TrophyRoadState>(factory, cameras));
        for (const auto id : {GameStateId::Chest, GameStateId::RewardsSummary})
            navigator.RegisterState(id, std::make_shared<BlankState>(factory, cameras));
        navigator.PushState(GameStateId::Home, nullptr, true);
        // As the menus have it: one view, kept between visits.
        uiContext.loader->CacheView(ShortTypeName<TrophyRoadView>(), 1);
    }

    /// The player's only car holds `total` trophies; `max` is the best total so far.
    void GivePlayer(int total, int max, std::vector<UniqueId> collected = {}) {
        ProfileResponse reply = OfflineProfileReply();
        auto& trophies = reply.profile.playerTrophies;
        trophies.trophiesPerCar.clear();
        // The best total comes before the present one here, the reverse of this method's own
        // parameters.
        trophies.trophiesPerCar[reply.profile.activeCarId] = {max, total, {}};
        trophies.maxTrophies = max;
        reply.profile.collectedTrophyRoadRewards = std::move(collected);
        SignIn(MakeProfile(reply));
    }

    // Sign the player in and store any last total before this call. The half second lets the
    // change of state finish, and it also counts against the bar's animation.
    void OpenRoad() {
        navigator.PushState(GameStateId::TrophyRoad);
        Run(0.5);
    }

    // Works only once the road has been opened: the controller that is found is dereferenced
    // without a check.
    TrophyRoadController& Road() {
        return *dynamic_cast<AGameState&>(navigator.PeekState(GameStateId::TrophyRoad))
                    .FindController<TrophyRoadController>();
    }
    TrophyRoadView& View() { return Road().GetView(); }

    // Finds the card by its threshold, and the first one if several share it. A missing threshold
    // throws, so a test stops there instead of going on with the wrong card.
    ATrophyRoadRewardView& Item(int trophies) {
        for (const auto& item : View().Rewards())
            if (item->Trophies() == trophies) return *item;
        throw std::out_of_range("no such stop");
    }

    /// The catalogue's stop at that threshold.
    UniqueId Stop(int trophies) const {
        for (const auto& stop : game.configDatabase->TrophyRoadRewards())
            if (stop->config->trophies == trophies) return stop->id;
        throw std::out_of_range("no such stop");
    }

    // The threshold must be one of the model's, since the search result is dereferenced as it is.
    // The reference points into the given model, which has to outlive it.
    const TrophyRoadModel::RewardItem& ModelItem(const TrophyRoadModel& model, int trophies) const {
        return *std::ranges::find(model.RewardItems, trophies, &TrophyRoadModel::RewardItem::Trophies);
    }

    // Holds what the road remembers between visits: the total at the last opening and the id of
    // the stop collected last. Storing the present total before OpenRoad gives a road that starts
    // at rest.
    Preferences& Stored() { return Service<Preferences>(); }

    /// The threshold of the road's first stop, which a first race reaches.
    int FirstStop() const { return game.configDatabase->TrophyRoadRewards()[0]->config->trophies; }

    std::shared_ptr<ScriptedMetagameClient> client = std::make_shared<ScriptedMetagameClient>();
    Navigator& navigator = *uiContext.navigator;
};

TEST_F(TrophyRoadTest, EachStopStartsLockedUntilTheBarHasPassedItOnce) {
    // Here total is the present count, max the best one and last the count at the previous visit.
    // The flag unlock says whether the stop starts out unlocked, and next whether it is the prize
    // to aim for. In the fourth case stop 100 lies above both 90s, yet the best total of 120 has
    // reached it, so it stays unlocked while also being the next prize. Stop 130 is above 120 too
    // and stays locked.
    struct Case {
        const char* what;
        int total, max, last;
        int stop;
        bool unlock, next;
    };
    for (const Case& c : std::vector<Case>{
             {"first reached since the last visit: the bar unlocks it", 37, 37, 0, FirstStop(), false, false},
             {"reached at the last visit too", 37, 37, 37, FirstStop(), true, false},
             {"the next one, out of reach", 37, 37, 37, 40, false, true},
             {"reached before, above a total that fell", 90, 120, 90, 100, true, true},
             {"never reached", 90, 120, 90, 130, false, false},
         }) {
        GivePlayer(c.total, c.max);
        const TrophyRoadModel model = TrophyRoadController::BuildModel(game, c.last, UniqueId::Empty);
        EXPECT_EQ(ModelItem(model, c.stop).Unlock, c.unlock) << c.what;
        EXPECT_EQ(ModelItem(model, c.stop).NextPrize, c.next) << c.what;
        // The mark is unique along the whole road, not merely right at the stop under test.
        EXPECT_EQ(std::ranges::count_if(model.RewardItems, &TrophyRoadModel::RewardItem::NextPrize), 1)
            << c.what;
    }
    // With a total beyond the last stop there is nothing left to aim for, so no stop carries the
    // mark.
    GivePlayer(100'000, 100'000);
    const TrophyRoadModel top = TrophyRoadController::BuildModel(game, 100'000, UniqueId::Empty);
    EXPECT_EQ(std::ranges::count_if(top.RewardItems, &TrophyRoadModel::RewardItem::NextPrize), 0);
    EXPECT_TRUE(std::ranges::is_sorted(top.LeagueItems, {}, &TrophyRoadModel::LeagueItem::Trophies));
}

// The blueprints of a car in the garage show it as the player dressed it; those of another, the catalogue's.
TEST_F(TrophyRoadTest, ABlueprintStopShowsAnOwnedCarInItsOwnersLooks) {
    const auto cars = Profile().inventory.GetAllCars();
    const auto& owned = *std::ranges::find_if(cars, [](const auto& car) { return car->Owned(); });
    const auto& paints = game.configDatabase->Paints();
    // A paint other than the active one, so that staging it really changes how the car looks.
    const auto paint =
        *std::ranges::find_if(paints, [&](const auto& paint) { return paint != owned->activePaint; });
    StageCar(Profile(), owned->GetUniqueId(), [&](CarItem& car) { car.activePaint = paint; });
    // Blueprints are a currency: the first key in a car's unlock cost names the one that belongs
    // to that car, and a reward in that currency is what ties a stop to the car.
    const auto blueprintOf = [&](const CarItem& car) {
        return car.GetUnlockCost()->BuyInfo().currencyCost.begin()->first;
    };
    const auto other = std::ranges::find_if(cars, [](const auto& car) { return !car->Owned(); });
    ASSERT_NE(other, cars.end());
    TrophyRoadRewardModelList list(game);
    list.Visit(BlueprintReward{{blueprintOf(*owned), 10}});
    list.Visit(BlueprintReward{{blueprintOf(**other), 10}});
    ASSERT_EQ(list.Rewards.size(), 2u);
    EXPECT_EQ(list.Rewards[0].Icon, CarPicture(*owned));
    EXPECT_EQ(list.Rewards[1].Icon, game.configDatabase->Currencies()[blueprintOf(**other)]->icon);
}

// A chest on the road is named as the store sells it and as it opens: a kit chest is no blueprint chest.
TEST_F(TrophyRoadTest, AChestStopIsNamedAsTheChestOpens) {
    const ConfigDatabase& database = *game.configDatabase;
    const auto kits =
        std::ranges::find(database.Packs(), PackCategory::ChestUpgradeKit, &StorePackData::category);
    ASSERT_NE(kits, database.Packs().end());
    // The pack's gacha record carries the chest's id. Visiting a chest reward with the same id
    // must lead back to this pack's title.
    const auto gacha = std::ranges::find((*kits)->config->rewards, RewardType::Gacha, &RewardData::type);
    ASSERT_NE(gacha, (*kits)->config->rewards.end());
    TrophyRoadRewardModelList list(game);
    list.Visit(ChestReward{gacha->id});
    ASSERT_EQ(list.Rewards.size(), 1u);
    EXPECT_EQ(list.Rewards[0].Title, (*kits)->Title());
}

TEST_F(TrophyRoadTest, ARecordOfNoKindIsLeftOutOfTheStop) {
    TrophyRoadController::RewardModelList list(game);
    // Two records that differ only in type go in, and one model comes out: the record without a
    // prize is dropped, not shown as an empty entry. The amount of 25 survives the change of type
    // from hard to soft.
    list.VisitAll({{game.configDatabase->HardCurrencyData()->id, 25, RewardType::NoPrize},
                   {game.configDatabase->HardCurrencyData()->id, 25, RewardType::Hard}});
    ASSERT_EQ(list.Rewards.size(), 1u);
    EXPECT_EQ(list.Rewards[0].Type, RewardType::Soft) << "hard currency is shown as soft";
    EXPECT_EQ(list.Rewards[0].Amount, 25);
    // Fuel has no presentation on the road, so a fuel reward is refused with an exception instead
    // of being passed over like a record of no kind.
    EXPECT_THROW(list.Visit(FuelReward{}), std::logic_error);

    // A stop that gives nothing shows an empty card rather than failing.
    TrophyRoadModel::RewardItem empty{.Trophies = 10, .Unlock = true};
    EXPECT_NO_THROW(SpawnTrophyRoadRewardItem(Service<Canvas>().Root(), empty));
}

TEST_F(TrophyRoadTest, EachStopTakesTheCardThatItsRewardsCallFor) {
    // Builds a stop with one reward for each given type and returns the card spawned for it. The
    // class of the card is the result under test, which the casts below read off.
    const auto card = [](std::vector<RewardType> types) -> ATrophyRoadRewardView& {
        TrophyRoadModel::RewardItem item{.Trophies = 10};
        for (const RewardType type : types) item.Rewards.push_back({.Amount = 1, .Type = type});
        return SpawnTrophyRoadRewardItem(Service<Canvas>().Root(), item);
    };
    EXPECT_NE(
        dynamic_cast<DoubleItemTrophyRoadRewardView*>(&card({RewardType::UpgradeKit, RewardType::Soft})),
        nullptr)
        << "two rewards share a card, whatever their kinds";
    EXPECT_NE(dynamic_cast<UpgradeKitTrophyRoadRewardView*>(&card({RewardType::UpgradeKit})), nullptr);
    auto* chest = dynamic_cast<SingleItemTrophyRoadRewardView*>(&card({RewardType::Chest}));
    auto* coins = dynamic_cast<SingleItemTrophyRoadRewardView*>(&card({RewardType::Soft}));
    ASSERT_TRUE(chest && coins);
    EXPECT_EQ(coins->Icon().GetRect().Size(), chest->Icon().GetRect().Size() * 0.5f)
        << "a currency's icon is shown at half size";
}

TEST_F(TrophyRoadTest, TheFirstVisitRunsTheBarFromNothingAndUnlocksWhatItPasses) {
    // With 45 trophies and no earlier visit the bar has 45 to cover. At a tenth of a second each
    // that is 4.5 s, so it is still running after the half second in OpenRoad.
    GivePlayer(45, 45);
    OpenRoad();
    // The total is stored on opening, while the bar is still moving, so leaving early does not
    // replay the animation on the next visit.
    EXPECT_EQ(Stored().GetInt(TrophyRoadController::lastTimeOpenedTrophiesKey), 45);
    EXPECT_GT(Road().AnimationTimer(), 0.0f);
    EXPECT_EQ(Road().FirstAvailableRewardRect(), nullptr) << "locked until the bar reaches them";
    EXPECT_FALSE(Item(FirstStop()).CanCollect());

    // This is the upper bound of any run, so the bar has arrived whatever distance it had to
    // cover.
    Run(TrophyRoadView::LongestAnimation);
    EXPECT_LE(Road().AnimationTimer(), 0.0f);
    EXPECT_FLOAT_EQ(View().CurrentValue(), View().TargetValue());
    EXPECT_TRUE(Item(FirstStop()).CanCollect());
    EXPECT_TRUE(Item(40).CanCollect());
    EXPECT_FALSE(Item(60).CanCollect());
    // Both the first stop and 40 can be collected now, and the earlier of the two is the one
    // offered.
    EXPECT_EQ(Road().FirstAvailableRewardRect(), &Item(FirstStop()).RectT());

    // Back again with nothing changed: no animation, and the road where the player left it.
    View()._scrollRect->SetNormalizedPosition({0.3f, 1.0f});
    // The second visit finds the stored 45 equal to the present total. The timer therefore does
    // not start, and the reached stops are collectable at once.
    navigator.Back();
    Run(0.5);
    OpenRoad();
    EXPECT_LE(Road().AnimationTimer(), 0.0f);
    EXPECT_NEAR(View()._scrollRect->NormalizedPosition().x, 0.3f, 0.01f);
    EXPECT_TRUE(Item(FirstStop()).CanCollect());
}

TEST_F(TrophyRoadTest, ASecondTapDuringTheFadeCollectsNothingMore) {
    GivePlayer(45, 45);
    // Equal to the present total, so stop 40 can be collected as soon as the road is open and the
    // test need not wait for the bar.
    Stored().SetInt(TrophyRoadController::lastTimeOpenedTrophiesKey, 45);
    OpenRoad();
    ATrophyRoadRewardView& coins = Item(40);
    ui.Click(coins.RectT());
    // The fade covers the screen from the next frame; a second finger can still reach the card before.
    coins.Clicked();
    Run(TrophyRoadController::TransitionSeconds + 0.5);

    // Two taps make one request. The body names the stop by its id, not by its threshold.
    EXPECT_EQ(client->Count(CollectRoute), 1u);
    EXPECT_EQ(client->bodies.back().At("rewardId").AsString(), Stop(40).ToString());
    EXPECT_TRUE(game.privateProfile->trophyRoadRewardItems.at(Stop(40)).collected);
    ASSERT_EQ(navigator.CurrentState(), GameStateId::RewardsSummary);
    // The blank state keeps the parameter that it was pushed with. The cast to a reference throws
    // if the road handed over a parameter of another type.
    const auto& summary =
        dynamic_cast<const RewardsSummaryState::Param&>(*dynamic_cast<BlankState&>(navigator.State()).param);
    const std::vector<Reward> paid{CurrencyReward{game.configDatabase->SoftCurrencyData()->id, 500}};
    EXPECT_EQ(summary.rewards, paid);
    EXPECT_TRUE(summary.applyRewards);
    // This marker outlives the change of screen: it tells the road, when the player returns, which
    // stop has just been collected.
    EXPECT_EQ(Stored().GetString(TrophyRoadController::lastOppenedRewardIdKey), Stop(40).ToString());

    // Back on the road the stop shows its collected animation once, and then only that it is collected.
    navigator.Back();
    Run(TrophyRoadController::TransitionSeconds + 0.5);
    // The id is passed in by hand, and the mark follows that argument. The stored marker must be
    // empty again by now, or a later visit would show the animation once more.
    const TrophyRoadModel first = TrophyRoadController::BuildModel(game, 45, Stop(40));
    EXPECT_TRUE(ModelItem(first, 40).JustCollected);
    EXPECT_EQ(Stored().GetString(TrophyRoadController::lastOppenedRewardIdKey), UniqueId::Empty.ToString())
        << "the marker serves one build";
    EXPECT_FALSE(Item(40).CanCollect());
}

TEST_F(TrophyRoadTest, AStopWithAChestOpensThatChestAlone) {
    GivePlayer(120, 120);
    Stored().SetInt(TrophyRoadController::lastTimeOpenedTrophiesKey, 120);
    OpenRoad();
    ui.Click(Item(100).RectT());
    Run(TrophyRoadController::TransitionSeconds + 0.5);
    ASSERT_EQ(navigator.CurrentState(), GameStateId::Chest);
    const auto& chest =
        dynamic_cast<const ChestState::Params&>(*dynamic_cast<BlankState&>(navigator.State()).param);
    // The catalogue is indexed by the stop's id here, and by position in FirstStop. The first
    // record of the stop is its chest.
    const auto& records = game.configDatabase->TrophyRoadRewards()[Stop(100)]->config->rewards;
    EXPECT_EQ(chest.chests, std::vector<UniqueId>{records.front().id});
}

TEST_F(TrophyRoadTest, ALockedStopExplainsItselfAndACollectedOneDoesNothing) {
    GivePlayer(45, 45, {Stop(FirstStop())});
    Stored().SetInt(TrophyRoadController::lastTimeOpenedTrophiesKey, 45);
    OpenRoad();
    // The collected stop is tapped first, because the locked one raises a pop-up and would spoil
    // the check that nothing is showing.
    ui.Click(Item(FirstStop()).RectT());
    Step(2);
    EXPECT_FALSE(uiContext.popUpManager->IsShowing());
    EXPECT_EQ(client->Count(CollectRoute), 0u);
    ui.Click(Item(60).RectT());
    Step(2);
    EXPECT_TRUE(ui.Shows(LocalizedText("trophy_road.prize_popup_message")));
    EXPECT_EQ(navigator.CurrentState(), GameStateId::TrophyRoad);
}

TEST_F(TrophyRoadTest, AResyncBuildsTheRoadAgainFromTheNewProfile) {
    GivePlayer(45, 45);
    Stored().SetInt(TrophyRoadController::lastTimeOpenedTrophiesKey, 45);
    OpenRoad();
    EXPECT_TRUE(Item(40).CanCollect());
    View()._scrollRect->SetNormalizedPosition({0.4f, 1.0f});
    // Signs in the same totals again with both stops within reach collected, so any difference on
    // the road after the resync comes from the collected list. With nothing left to take there is
    // no first available reward either.
    GivePlayer(45, 45, {Stop(FirstStop()), Stop(40)});
    game.Resync();
    Step(2);
    EXPECT_NEAR(View()._scrollRect->NormalizedPosition().x, 0.4f, 0.01f) << "the road stays where it was";
    EXPECT_FALSE(Item(40).CanCollect());
    EXPECT_EQ(Road().FirstAvailableRewardRect(), nullptr);
}

/// A road of the test's own, drawn by a view with nothing behind it.
class TrophyRoadViewTest : public ScreenTest {
protected:
    // Sets the one view up with a model and runs two frames, so that layout and banners are
    // current when a test reads them. Those frames count against a running animation. Calling it
    // again reuses the view, which is how the tests cover a second setup.
    TrophyRoadView& Show(const TrophyRoadModel& model) {
        view.Setup(model);
        view.Present(false);
        Step(2);
        return view;
    }

    // The stops start unlocked, so a test about unlocking has to clear the flag itself. Each gets
    // an id of its own, which is the only way to tell stops of equal threshold apart.
    static std::vector<TrophyRoadModel::RewardItem> Stops(std::initializer_list<int> thresholds) {
        std::vector<TrophyRoadModel::RewardItem> stops;
        for (const int trophies : thresholds)
            stops.push_back({.Trophies = trophies, .Unlock = true, .RewardId = UniqueId::Generate()});
        return stops;
    }

    // These leagues have no title and no arrival animation. A test that looks at either has to
    // fill it in before calling Show.
    static std::vector<TrophyRoadModel::LeagueItem> Leagues(std::initializer_list<int> thresholds) {
        std::vector<TrophyRoadModel::LeagueItem> leagues;
        for (const int trophies : thresholds) leagues.push_back({.Trophies = trophies, .SubLeague = "I"});
        return leagues;
    }

    TrophyRoadView& view = uiContext.loader->LoadView<TrophyRoadView>();
};

TEST_F(TrophyRoadViewTest, EqualThresholdsAreStepsOfTheirOwnEachWithItsReward) {
    const auto stops = Stops({10, 20, 20, 30});
    // The first three numbers of a model are the present total, the best total and the total at
    // the last visit. Equal numbers mean that the bar starts at rest.
    Show({25, 25, 25, stops, Leagues({0})});
    ASSERT_EQ(view.Rewards().size(), 4u);
    for (size_t i = 0; i < stops.size(); ++i) EXPECT_EQ(view.Rewards()[i]->RewardId(), stops[i].RewardId);
    EXPECT_LT(view.Rewards()[1]->RectT().WorldCenter().x, view.Rewards()[2]->RectT().WorldCenter().x);
    EXPECT_TRUE(view.Rewards()[2]->CanCollect()) << "the second of two equal stops can be collected";
    // Steps 0, 10, 20, 20, 30: 25 lies halfway from the second 20 to 30.
    EXPECT_FLOAT_EQ(view.TargetValue(), 3.5f);
}

TEST_F(TrophyRoadViewTest, TheBarCountsEveryStepAndAZeroWidthSpanAsNothing) {
    // The bar's value is a step index plus the share covered of the span after it, where rewards
    // and leagues are merged into one ascending list. For stops 10 and 50 with a league at 20 the
    // steps are 10, 20 and 50, so 40 gives 1 + 20/30. Two stops at 20 span nothing, and the value
    // stays at 0 instead of dividing by zero. Past the last stop the previous width goes on: 40 is
    // 10 beyond 30, half of the 20 before it, hence 1.5.
    struct Case {
        const char* what;
        std::vector<TrophyRoadModel::RewardItem> stops;
        std::vector<TrophyRoadModel::LeagueItem> leagues;
        int total;
        float value;
    };
    for (const Case& c : std::vector<Case>{
             {"past a league between two rewards", Stops({10, 50}), Leagues({20}), 40, 1.0f + 20.0f / 30.0f},
             {"on a league of its own", Stops({10, 50}), Leagues({20}), 20, 1.0f},
             {"at two equal first stops", Stops({20, 20}), {}, 20, 0.0f},
             {"past the last stop, by the width before it", Stops({10, 30}), {}, 40, 1.5f},
         }) {
        Show({c.total, c.total, c.total, c.stops, c.leagues});
        EXPECT_FLOAT_EQ(view.TargetValue(), c.value) << c.what;
        EXPECT_FLOAT_EQ(view.CurrentValue(), c.value) << c.what;
    }
}

TEST_F(TrophyRoadViewTest, ASecondSetupReplacesEveryGeneratedItem) {
    // Counts the dividers by name among the slider's children, not from the view's own counter, so
    // that objects left over from an earlier setup show up.
    const auto dividers = [this] {
        return std::ranges::count_if(view._currentTrophiesSlider->GetRect().ActiveChildren(),
                                     [](UIRect* child) { return child->Owner().Name() == "LeagueDivider"; });
    };
    const TrophyRoadModel model{100, 100, 100, Stops({10, 40, 80}), Leagues({0, 15, 30, 45, 60, 75})};
    Show(model);
    Show(model);
    EXPECT_EQ(view.Rewards().size(), 3u);
    EXPECT_EQ(view.Leagues().size(), 6u);
    EXPECT_EQ(view.LeagueTops().size(), 2u) << "a banner for each group of three";
    // Six leagues in groups of three make two banners, and each banner has one divider.
    EXPECT_EQ(view.Dividers(), 2);
    EXPECT_EQ(dividers(), 2) << "the dividers of the first setup are gone";
}

// A divider marks where a league begins: at its first sub-league's marker, the first one at the road's start.
TEST_F(TrophyRoadViewTest, EachLeaguesDividerStandsAtItsFirstMarker) {
    Show({100, 100, 100, Stops({10, 40, 80}), Leagues({0, 15, 30, 45, 60, 75})});
    std::vector<float> dividers;
    for (UIRect* child : view._currentTrophiesSlider->GetRect().ActiveChildren())
        if (child->Owner().Name() == "LeagueDivider") dividers.push_back(child->WorldCenter().x);
    ASSERT_EQ(dividers.size(), 2u);
    // The distance between the first two markers gives the scale, so the tolerance of a twentieth
    // of it holds at any size of the road.
    const float step =
        view.Leagues()[1]->GetRect().WorldCenter().x - view.Leagues()[0]->GetRect().WorldCenter().x;
    const float slack = 0.05f * step;
    EXPECT_NEAR(dividers[0], view.Leagues()[0]->GetRect().WorldCenter().x, slack);
    EXPECT_NEAR(dividers[1], view.Leagues()[3]->GetRect().WorldCenter().x, slack);
}

TEST_F(TrophyRoadViewTest, WhileItRunsTheBarGoesStraightByTheEasedProgressAndTheCountUnlocks) {
    // Steps crowd at the start, where a bar that followed the count over them would run ahead.
    auto stops = Stops({10, 20, 30, 500, 1000});
    for (auto& stop : stops) stop.Unlock = false;  // reached since the last visit
    // The steps are 0, 10, 20, 30, 500 and 1000, so the bar runs from 0 to 5. At an eased progress
    // of 0.5 it stands at 2.5, while the count shows 500, whose own place is step 4.
    Show({1000, 1000, 0, stops, Leagues({0})});
    const Curve eased = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    for (int second = 1; second <= 5; ++second) {
        Run(1.0);
        // The run of 1000 trophies is capped at 5 s, which makes the remaining time over 5 the
        // share still to go. The timer can end below zero, and clamping it keeps the progress at 1
        // at most.
        const float a = eased.Evaluate(1.0f - std::max(view.AnimationTimer(), 0.0f) / 5.0f);
        EXPECT_NEAR(view.CurrentValue(), Lerp(view.LastTimeValue(), view.TargetValue(), a), 1e-4f) << second;
        const float count = 1000.0f * a;
        EXPECT_EQ(view._currentTrophies->Text(), Utils::FormatNumber(std::lround(count))) << second;
        // Unlocking goes by the count and not by the bar's place: stop 500 opens when the count
        // reaches 500, even though the bar has not come to that card yet.
        for (const auto& stop : view.Rewards())
            EXPECT_EQ(stop->Unlocked(), static_cast<float>(stop->Trophies()) <= count)
                << stop->Trophies() << " after " << second << " s";
    }
    EXPECT_FLOAT_EQ(view.CurrentValue(), view.TargetValue());
}

TEST_F(TrophyRoadViewTest, LeaguesPassedAtOnceEachShowTheirArrivalInTurn) {
    // Runs a road from 0 to 100 and returns the arrivals' titles in the order in which they first
    // appeared. The 2400 frames have to outlast the whole queue, and the view must be free of
    // arrivals before the next call uses it.
    const auto arrivalsOnARoadOf = [this](std::initializer_list<int> thresholds) {
        auto leagues = Leagues(thresholds);
        for (auto& league : leagues) {
            league.Title = "League " + std::to_string(league.Trophies);
            league.LeagueAnimation = "LeagueUpAnimationView";
        }
        Show({100, 100, 0, Stops({10, 50, 90}), leagues});
        std::vector<std::string> arrivals;
        size_t most = 0;
        for (int frame = 0; frame < 40 * 60; ++frame) {
            Step();
            const auto shown = view.Owner().GetComponentsInChildren<LeagueUpAnimationView>();
            most = std::max(most, shown.size());
            // An arrival stays for many frames, so its title is recorded only the first time.
            // Titles carry the threshold to make every league distinct.
            for (const LeagueUpAnimationView* animation : shown) {
                if (std::ranges::find(arrivals, animation->_title->Text()) == arrivals.end())
                    arrivals.push_back(animation->_title->Text());
            }
        }
        EXPECT_EQ(most, 1u) << "no arrival covers another";
        return arrivals;
    };
    EXPECT_THAT(arrivalsOnARoadOf({0, 20, 40, 60}),
                testing::ElementsAre("League 20 I", "League 40 I", "League 60 I"))
        << "the league reached before the last visit has no arrival";
    // Many passed while the first arrival plays: after it, only the latest two.
    EXPECT_THAT(arrivalsOnARoadOf({0, 1, 2, 3, 4, 5, 6, 7, 8}),
                testing::ElementsAre("League 1 I", "League 7 I", "League 8 I"));
}

TEST_F(TrophyRoadViewTest, ALeaguesArrivalCoversNoPrize) {
    auto leagues = Leagues({0, 20, 40});
    for (auto& league : leagues) league.LeagueAnimation = "LeagueUpAnimationView";
    auto stops = Stops({10, 25, 35, 45, 60});
    for (auto& stop : stops) stop.Unlock = false;
    Show({50, 50, 0, stops, leagues});
    // Counts one for each frame in which an arrival is visible, not one for each league. Without
    // the final check the test would pass if no arrival ever appeared, since the overlap checks
    // would never run.
    int arrivals = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Step();
        for (const LeagueUpAnimationView* animation :
             view.Owner().GetComponentsInChildren<LeagueUpAnimationView>()) {
            ++arrivals;
            // Bounds are compared in world space and on every frame, as both the title and the
            // road may move while the arrival plays.
            const Rect title = animation->_title->GetRect().WorldBounds();
            for (const auto& prize : view.Rewards())
                EXPECT_FALSE(title.Overlaps(prize->RectT().WorldBounds())) << prize->Trophies();
        }
    }
    EXPECT_GT(arrivals, 0);
}

/// Two leagues of three on a road longer than the screen, with the road at its left end.
class LeagueBannerTest : public TrophyRoadViewTest {
protected:
    LeagueBannerTest() {
        auto leagues = Leagues({0, 15, 30, 45, 60, 75});
        for (size_t i = 0; i < leagues.size(); ++i) {
            leagues[i].Title = i < 3 ? "Bronze" : "Silver";
            leagues[i].SubLeague = std::array{"I", "II", "III"}[i % 3];
        }
        Show({0, 0, 0, Stops({10, 20, 40, 50, 70, 80, 90, 100}), leagues});
        // Corners 0 and 2 are opposite, so their x values give the width. It is taken before any
        // test scrolls, because the banner's text changes with the sub-league and the width may
        // change with it.
        const auto corners = Banner(0).GetRect().WorldCorners();
        firstWidth = corners[2].x - corners[0].x;
        ScrollTo(0.0f);
    }

    // The banners follow the road in the frames after a scroll, so positions and states are read
    // only after these two.
    void ScrollTo(float offset) {
        view._scrollRect->SetOffset(offset);
        Step(2);
    }

    LeagueTopItem& Banner(int i) const { return *view.LeagueTops().at(static_cast<size_t>(i)); }
    float X(const LeagueTopItem& banner) const { return banner.GetRect().WorldPosition().x; }
    float Marker(int i) const {
        return view.Leagues().at(static_cast<size_t>(i))->GetRect().WorldPosition().x;
    }

    float firstWidth = 0.0f;  ///< of the first banner, with the title it was set up with
};

TEST_F(LeagueBannerTest, ABannerRidesItsFirstMarkerIsPinnedThroughItsLeagueAndRidesItsEndOut) {
    // At offset 0 the first banner already stands at the pinned place, which makes its x the
    // reference for the rest of the test.
    const float pinned = X(Banner(0));
    EXPECT_EQ(Banner(0).GetState(), LeagueTopItem::State::Center);
    // The state does not name the side of the screen where the league lies: a banner is Left while
    // its league is still to the right, and Right once its league has ended and it moves out.
    EXPECT_EQ(Banner(1).GetState(), LeagueTopItem::State::Left) << "its league lies to the right";
    EXPECT_FLOAT_EQ(X(Banner(1)), Marker(3));
    EXPECT_EQ(Banner(1)._canvasGroup->Alpha(), 1.0f);

    // Scrolled on until the second league's first marker has passed the pinned place.
    float offset = 0.0f;
    while (Marker(3) > pinned) ScrollTo(offset += 50.0f);
    Step();
    EXPECT_EQ(Banner(1).GetState(), LeagueTopItem::State::Center);
    EXPECT_FLOAT_EQ(X(Banner(1)), pinned);
    EXPECT_EQ(Banner(0).GetState(), LeagueTopItem::State::Right) << "its league has ended";
    EXPECT_LT(X(Banner(0)), pinned);

    // Riding out towards the left edge, it fades by the width it was set up with, and is gone half of it
    // from the edge.
    const float width = firstWidth;
    const float edge = Service<Canvas>().Root().WorldCorners()[0].x;
    // The alpha is 1 at one and a half widths from the edge, 0.5 at one width and 0 at half a
    // width, where the loop stops. Both loops end only because the road is long enough to scroll
    // that far.
    while (X(Banner(0)) > edge + 0.5f * width) {
        const float x = X(Banner(0));
        EXPECT_NEAR(Banner(0)._canvasGroup->Alpha(), Clamp01((x - 0.5f * width - edge) / width), 0.01f) << x;
        ScrollTo(offset += 50.0f);
    }
    EXPECT_EQ(Banner(0)._canvasGroup->Alpha(), 0.0f);
}

TEST_F(LeagueBannerTest, APinnedBannerNamesTheSubLeagueWhoseMarkerHasPassedItBackAndForth) {
    const float pinned = X(Banner(0));
    float offset = 0.0f;
    while (Marker(1) > pinned - 10.0f) ScrollTo(offset += 20.0f);
    // The second pass shows that the name changes in both directions each time, not just on the
    // first crossing.
    for (int pass = 0; pass < 2; ++pass) {
        ScrollTo(offset);
        EXPECT_EQ(Banner(0).CurrentSubLeague(), 1) << pass;
        EXPECT_EQ(Banner(0)._leagueTitle->Text(), "Bronze II") << pass;
        ScrollTo(offset - 40.0f);
        EXPECT_EQ(Banner(0).CurrentSubLeague(), 0) << pass;
        EXPECT_EQ(Banner(0)._leagueTitle->Text(), "Bronze I") << pass;
    }
}

TEST_F(LeagueBannerTest, ADragThatStartsOnABannerScrollsTheRoad) {
    const Vector2 start = Banner(0).GetRect().WorldCenter();
    // The pointer goes down on the banner and moves 400 to the left, which must reach the scroll
    // view beneath. The check asks for more than half of that distance.
    ui.Drag(start, start - Vector2{400.0f, 0.0f});
    Step(2);
    EXPECT_GT(view._scrollRect->Offset(), 200.0f);

    // The banner still has to answer a tap, so letting drags through must not cost it its own
    // clicks.
    bool tipped = false;
    const Subscription tip = view.OnShowLeagueTip.Subscribe([&] { tipped = true; });
    ui.ClickAt(Banner(0).GetRect().WorldCenter());
    Step(2);
    EXPECT_TRUE(tipped) << "a tap still asks for the league's tip";
}

// The road comes to rest with the present total at its place; the banner above it names the sub-league that
// the total is in, as the top bar and the markers on the road do, not one that lies further on.
TEST_F(TrophyRoadViewTest, AtRestTheBannerNamesTheSubLeagueOfThePresentTotal) {
    auto leagues = Leagues({0, 75, 175, 300, 450, 625});
    for (size_t i = 0; i < leagues.size(); ++i) {
        leagues[i].Title = i < 3 ? "Bronze" : "Silver";
        leagues[i].SubLeague = std::array{"I", "II", "III"}[i % 3];
    }
    const auto stops = Stops({2, 40, 60, 100, 130, 155, 210, 250, 340, 400, 500, 570, 700});
    struct Case {
        int trophies;
        const char* title;
    };
    // The totals sit on both sides of the sub-league thresholds: 72 is just under 75 and still
    // Bronze I, 80 is Bronze II, 170 is just under 175, and 320 has passed 300 into Silver.
    for (const auto& [trophies, title] :
         {Case{55, "Bronze I"}, Case{60, "Bronze I"}, Case{72, "Bronze I"}, Case{80, "Bronze II"},
          Case{170, "Bronze II"}, Case{190, "Bronze III"}, Case{320, "Silver I"}}) {
        // A total one above the last visit's: the bar runs, and the road follows it to rest.
        Show({trophies, trophies, trophies - 1, stops, leagues});
        // One trophy takes a tenth of a second, so 5 s is only a limit against a bar that never
        // stops.
        ASSERT_TRUE(RunUntil([&] { return view.AnimationTimer() <= 0.0f; }, 5.0));
        Step(3);
        // Stays null if no banner is pinned, which fails the assertion below before the pointer is
        // used.
        const LeagueTopItem* named = nullptr;
        for (const auto& banner : view.LeagueTops()) {
            if (banner->GetState() == LeagueTopItem::State::Center) named = &*banner;
        }
        ASSERT_NE(named, nullptr) << trophies;
        EXPECT_EQ(named->_leagueTitle->Text(), title) << trophies;
        EXPECT_EQ(named->_canvasGroup->Alpha(), 1.0f) << trophies << ": pinned, it is read in full";
    }
}

TEST_F(TrophyRoadViewTest, TheBarTakesATenthOfASecondATrophyAndFiveAtMost) {
    // The time follows the size of the change, whichever way it goes: 25 up gives 2.5 s, 80 up
    // would give 8 s and is cut to 5 s, and 30 down gives 3 s.
    for (const auto& [from, to, seconds] :
         std::vector<std::tuple<int, int, float>>{{100, 125, 2.5f}, {100, 180, 5.0f}, {130, 100, 3.0f}}) {
        // The timer has already lost the two frames that Show runs, and the expected value takes
        // them off.
        Show({to, 180, from, Stops({110, 120, 200}), Leagues({0})});
        EXPECT_FLOAT_EQ(view.AnimationTimer(), seconds - 2 * frameSeconds) << from << " to " << to;
    }
    // Only the last case, the drop from 130 to 100, is still running here, and its 3 s are over
    // after this.
    Run(3.0);
    EXPECT_FLOAT_EQ(view.CurrentValue(), view.TargetValue());
    // Stop 110 lies above the present 100, but it was unlocked before the drop and stays so.
    EXPECT_TRUE(view.Rewards()[0]->CanCollect()) << "a drop locks nothing";
}

TEST_F(TrophyRoadTest, TheTipOffersOneStopAndTappingItAnswersYes) {
    GivePlayer(45, 45);
    const auto& item = game.privateProfile->trophyRoadRewardItems.at(Stop(40));
    for (const std::string_view answer : {"No", "Yes", "reward"}) {
        // The callback writes here by reference, so the pop-up has to be gone before this turn of
        // the loop ends. An answer that never comes leaves it empty, which equals neither true nor
        // false and fails the comparison.
        std::optional<bool> result;
        const auto popUp =
            HomeLinks::CreateTrophyRoadTipPopUp(factory, item, "Trophy road", "A reward waits", "Collect",
                                                "Later", [&](bool yes) { result = yes; });
        const auto controller = std::dynamic_pointer_cast<TrophyRoadTipPopUpController>(popUp);
        ASSERT_NE(controller, nullptr);
        uiContext.popUpManager->ShowPopUp(popUp);
        Run(0.5);
        const TrophyRoadTipPopUpView* tip = &controller->GetView();
        ASSERT_NE(tip->Reward(), nullptr);
        EXPECT_EQ(tip->Reward()->Trophies(), 40);
        EXPECT_TRUE(tip->Reward()->CanCollect());
        if (answer == "reward") {
            ui.Click(tip->Reward()->RectT());
        } else {
            // The buttons are found by the names No and Yes, not by the labels Later and Collect
            // that the pop-up was given.
            ui.Click(answer);
        }
        Run(0.5);
        // Tapping the card itself counts as Yes, so No is the only one of the three that gives
        // false.
        EXPECT_EQ(result, answer != "No") << answer;
        EXPECT_FALSE(uiContext.popUpManager->IsShowing()) << answer;
    }
}

}  // namespace
}  // namespace velkor
