/*
 * Tests the real tutorial steps against the offline player, the real car screens and the shipped
 * configuration. The usual path is to stage the record and the balances, make a step with `Make`,
 * hand it to `Controller`, open a screen or pop-up, and tell the controller about it. Texts,
 * blockers, payments and completion are then checked, with presses and raised profile events
 * moving a step along. Staging comes before the event or refresh that makes a step look at the
 * record. Some tests call `Ready`, `Execute` or `Complete` on a step directly.
 */
#include "progression/ftue/ftue_steps.h"

#include <gtest/gtest.h>

#include "art/showroom/showroom_scenes.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/progression/trophy_road_reward_data.h"
#include "engine/canvas/canvas.h"
#include "engine/io/preferences.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "progression/ftue/car_level_up_step.h"
#include "progression/ftue/entry_steps.h"
#include "progression/ftue/ftue_controller.h"
#include "progression/ftue/global_trophy_road_step.h"
#include "progression/ftue/navigation_steps.h"
#include "progression/ftue/pop_up_steps.h"
#include "progression/ftue/stage_up_step.h"
#include "progression/ftue/tutorial_blocker.h"
#include "progression/tour_promotion/tour_promotion_pop_up.h"
#include "progression/trophy_road/trophy_road_controller.h"
#include "screens/game/menu_state_params.h"
#include "screens/garage/garage_states.h"
#include "screens/home/home_popups.h"
#include "screens/home/refuel_pop_up.h"
#include "store/store.h"
#include "tests/screens/garage/garage_test_base.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

/// The offline player past the tutorial races, with the real car screens.
class FTUEStepTest : public GarageTest {
protected:
    // Home is blank and the car screen is real, so car steps are tested on what the player would
    // see.
    FTUEStepTest() {
        showroom::RegisterScenes();
        navigator.RegisterState(GameStateId::Home, std::make_shared<BlankState>(factory, cameras));
        navigator.RegisterState(GameStateId::CarUpgrade, std::make_shared<CarUpgradeState>(factory, cameras));
        navigator.GotoState(GameStateId::Home);
        Step(2);
    }

    // Each call makes a fresh step with no progress of its own; what the player has done comes
    // from the profile.
    template <class TStep>
    std::shared_ptr<TStep> Make() {
        return std::make_shared<TStep>(dependencies);
    }

    // Entry steps and the menu callback are left out. The controller is stored in `game.ftue`,
    // which the steps hold through their dependencies.
    std::shared_ptr<FTUEController> Controller(FTUESteps::NavigationStepMap navigation,
                                               FTUESteps::PopUpStepList popUp = {}) {
        const FTUESteps steps({}, std::move(navigation), std::move(popUp));
        auto controller = std::make_shared<FTUEController>(game.ftue, uiContext, &factory, steps, nullptr);
        game.ftue.controller = controller;
        return controller;
    }

    /// Shows the car screen of that car, and tells the controller, as the shell does.
    void ShowCar(const std::shared_ptr<const CarItem>& car, FTUEController& controller) {
        auto param = std::make_shared<CarUpgradeStateParam>();
        param->car = car;
        navigator.PushState(GameStateId::CarUpgrade, param);
        // The refresh must wait until the pushed state is active. A failed assertion here returns
        // from this helper only, and the calling test goes on.
        ASSERT_TRUE(RunUntil([&] { return navigator.State().Active(); }, 5.0));
        controller.RefreshNavigationSteps(GameStateId::CarUpgrade);
        Step(2);
    }

    // Counts active blockers directly under the canvas root.
    int Blockers() {
        int count = 0;
        for (UIRect* rect : Service<Canvas>().Root().ActiveChildren())
            count += rect->Owner().GetComponent<TutorialBlockerView>() != nullptr;
        return count;
    }
    void PressTheHighlight() {
        // The highlight is the blocker's own, so a press on it moves the tutorial on; two frames
        // then let the step react.
        ui.ClickAt(ui.Find("Highlight").WorldCenter());
        Step(2);
    }
    // Puts each module at level 0, so that what an upgrade costs and how many remain do not depend
    // on the starting profile.
    void StripModules(const CarItem& car) {
        StageCar(Profile(), car.GetUniqueId(), [](CarItem& staged) {
            for (const CarPartIdentifier part : GetModulePartIdentifiers())
                staged.SetCurrentAbsoluteLevel(part, 0);
        });
    }

    Navigator& navigator = *uiContext.navigator;
    AFTUEStepDependencies dependencies{game.ftue, game, uiContext, &factory};
};

// Each case sets the wallet and the engine's level, and expects the module the step would point
// at. The engine is preferred when both can be paid for, and an engine already at level 3 needs no
// money at all.
TEST_F(FTUEStepTest, TheStageUpLeadsToTheFirstModuleThatTheWalletCanTakeToTheStageUpLevel) {
    const auto hatch = Car("hatch");
    const auto step = Make<StageUpStep>();
    struct Case {
        const char* name;
        int coins, engineKits, gearboxKits, engineLevel;
        std::optional<CarPartIdentifier> module;
    };
    // Stages 1 to 3 of a hatch module take one kit each and 140 coins in all.
    for (const Case& c : {Case{"nothing to pay with", 0, 0, 0, 0, std::nullopt},
                          Case{"the engine", 140, 3, 0, 0, CarPartIdentifier::engine},
                          Case{"coins short by one", 139, 3, 3, 0, std::nullopt},
                          Case{"no engine kits, but gearbox ones", 500, 2, 3, 0, CarPartIdentifier::gearbox},
                          Case{"an engine at the level already", 0, 0, 0, 3, CarPartIdentifier::engine}}) {
        SCOPED_TRACE(c.name);
        // Stripping first clears the level left by the last case; done after the staging below, it
        // would wipe out the engine level just set.
        StripModules(*hatch);
        StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
            staged.SetCurrentAbsoluteLevel(CarPartIdentifier::engine, c.engineLevel);
        });
        SetBalance("coins", c.coins);
        SetBalance("kit_track_engine_common", c.engineKits);
        SetBalance("kit_track_gearbox_common", c.gearboxKits);
        EXPECT_EQ(step->GetUpgradableModule(*hatch), c.module);
    }
}

TEST_F(FTUEStepTest, AStageUpWithNoModuleToPointAtLeavesNoBlockerAndStaysToBeDone) {
    const auto hatch = Car("hatch");
    StripModules(*hatch);
    SetBalance("coins", 0);
    const auto step = Make<StageUpStep>();
    const auto controller = Controller({{GameStateId::CarUpgrade, {step}}});
    // The step is ready although no module can be paid for, so it has to cope with that once it
    // runs.
    ASSERT_TRUE(step->Ready(navigator.State(), nullptr));

    ShowCar(hatch, *controller);
    ASSERT_EQ(Blockers(), 1);
    EXPECT_TRUE(ui.Shows(LocalizedText("ftue.stage_up.car_upgrade.msg.1")));
    // The press closes the first message. The step then looks for a module to point at, finds
    // none, and must not present a second blocker.
    PressTheHighlight();
    Step(2);
    EXPECT_EQ(Blockers(), 0) << "nothing would ever close a blocker left on the screen";
    EXPECT_EQ(game.ftue.TutorialViewController(), nullptr);
    EXPECT_FALSE(step->Completed());
    EXPECT_EQ(controller->ActiveStepCount(), 1u);

    // With the means, the next visit points at the engine's tab.
    SetBalance("coins", 500);
    SetBalance("kit_track_engine_common", 3);
    // Leaving and opening the car again brings another refresh, which runs the step that is still
    // active from its first message.
    navigator.Back();
    Step(2);
    ShowCar(hatch, *controller);
    PressTheHighlight();
    Step(2);
    EXPECT_EQ(Blockers(), 1);
    EXPECT_TRUE(ui.Shows(LocalizedText("ftue.stage_up.car_upgrade.msg.2", LocalizedText("car_parts.engine"),
                                       LocalizedText("car_parts.engine_attribute"))));
}

TEST_F(FTUEStepTest, TheModuleScreensHintCountsDownTheUpgradesStillToDo) {
    // This screen is not among those the fixture registers, so it must be added before it is
    // pushed.
    navigator.RegisterState(GameStateId::ModuleUpgrade,
                            std::make_shared<ModuleUpgradeState>(factory, cameras));
    const auto hatch = Car("hatch");
    StripModules(*hatch);
    const auto step = Make<StageUpStep>();
    const auto controller = Controller({{GameStateId::ModuleUpgrade, {step}}});
    auto param = std::make_shared<ModuleUpgradeStateParam>();
    param->car = hatch;
    param->part = CarPartIdentifier::engine;
    navigator.PushState(GameStateId::ModuleUpgrade, param);
    ASSERT_TRUE(RunUntil([&] { return navigator.State().Active(); }, 5.0));
    controller->RefreshNavigationSteps(GameStateId::ModuleUpgrade);
    Step(2);
    const std::string hint(StageUpStep::key_stage_up_modules_continue_1);
    // Three upgrades remain from level 0 to the stage-up level of 3.
    EXPECT_TRUE(ui.Shows(LocalizedText(hint, 3)));

    const auto upgradeTo = [&](int level) {
        // The level is staged before the event is raised, because the hint has to be worked out
        // from the new level.
        StageCar(Profile(), hatch->GetUniqueId(),
                 [&](CarItem& staged) { staged.SetCurrentAbsoluteLevel(CarPartIdentifier::engine, level); });
        Profile().OnModuleUpgraded.Raise();
        Step(2);
    };
    // From level 1 two upgrades remain. From level 2 only one does, which has a text of its own
    // instead of the counted one, and level 3 completes the step.
    upgradeTo(1);
    EXPECT_TRUE(ui.Shows(LocalizedText(hint, 2)));
    EXPECT_FALSE(ui.Shows(LocalizedText(hint, 3)));
    upgradeTo(2);
    EXPECT_TRUE(ui.Shows(LocalizedText(StageUpStep::key_stage_up_modules_continue_1_once)));
    EXPECT_FALSE(step->Completed());
    upgradeTo(3);
    EXPECT_TRUE(step->Completed());
    EXPECT_FALSE(ui.Shows(LocalizedText(StageUpStep::key_stage_up_modules_continue_1_once)));
}

TEST_F(FTUEStepTest, ACompletedLevelUpStillWaitingForTheCarScreenStopsWithTheController) {
    // The car has to be owned, at its first level and affordable; otherwise the step shows no
    // hint.
    Own("rally");
    const auto rally = Car("rally");
    StageCar(Profile(), rally->GetUniqueId(),
             [&](CarItem& staged) { staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, 0); });
    SetBalance("coins", 5000);
    SetBalance("blueprint_rally", 100);
    const auto step = Make<CarLevelUpStep>();
    auto controller = Controller({{GameStateId::CarUpgrade, {step}}});
    ShowCar(rally, *controller);
    ASSERT_EQ(Blockers(), 1);
    ASSERT_TRUE(ui.Shows(LocalizedText("ftue.car_level_up.car_upgrade.msg.1")));

    StageCar(Profile(), rally->GetUniqueId(),
             [&](CarItem& staged) { staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, 1); });
    // Raising the event stands in for the upgrade made on the screen: the step is completed by it,
    // but its later messages still wait for the car screen to return.
    Profile().OnCarUpgraded.Raise();
    Step(2);
    EXPECT_TRUE(step->Completed()) << "done with the level-up";
    EXPECT_EQ(Blockers(), 0);

    // A reconnect replaces the controller before the celebration has led back.
    controller->Dispose();
    controller = Controller({});
    navigator.OnStateChanged.Raise(static_cast<int>(GameStateId::CarUpgrade));
    // A full second gives a late message time to appear before its absence is checked.
    Run(1.0);
    EXPECT_EQ(Blockers(), 0) << "the explanations of a disposed controller must not appear";
}

// Levels count from zero: 0 is the first and 2 the third. The level-up hint needs level 0 and the
// means to pay, while the spikes hint turns ready at level 2 and not at 1.
TEST_F(FTUEStepTest, TheLevelUpHintIsForACarAtItsFirstLevelThatCanPayAndTheSpikesForOneAboveItsSecond) {
    const auto hatch = Car("hatch");
    ASSERT_EQ(Profile().ActiveCar(), hatch);
    const auto levelUp = Make<CarLevelUpStep>();
    const auto spikes = Make<SpikesStep>();
    // Taken by id, as readiness is asked for the Home state.
    IGameState& home = navigator.PeekState(GameStateId::Home);
    struct Case {
        const char* name;
        int level;
        bool paid;
        bool levelUpReady, spikesReady;
    };
    for (const Case& c : {Case{"a new car, and the means to level it up", 0, true, true, false},
                          Case{"a new car, without them", 0, false, false, false},
                          Case{"a car past its first level", 1, true, false, false},
                          Case{"a car past its second", 2, true, false, true}}) {
        SCOPED_TRACE(c.name);
        StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
            staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, c.level);
        });
        // The balances are set in each case, so that the means from an earlier case do not carry
        // over.
        SetBalance("coins", c.paid ? 5000 : 0);
        SetBalance("blueprint_hatch", c.paid ? 100 : 0);
        EXPECT_EQ(levelUp->Ready(home, nullptr), c.levelUpReady);
        EXPECT_EQ(spikes->Ready(home, nullptr), c.spikesReady);
    }
}

TEST_F(FTUEStepTest, ACarNotOwnedGetsNoLevelUpHintOverTheUnlockItOffers) {
    // The level, coins and blueprints match those of the level-up tests; only the `Own` call is
    // absent, so ownership alone holds the hint back.
    const auto rally = Car("rally");
    StageCar(Profile(), rally->GetUniqueId(),
             [&](CarItem& staged) { staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, 0); });
    SetBalance("coins", 5000);
    SetBalance("blueprint_rally", 100);
    const auto step = Make<CarLevelUpStep>();
    const auto controller = Controller({{GameStateId::CarUpgrade, {step}}});
    ShowCar(rally, *controller);
    EXPECT_EQ(Blockers(), 0);
    EXPECT_FALSE(step->Completed());
}

// The level-up completes the step, yet three messages follow it. They wait for the state change
// that marks the return to the car screen, so that they do not cover the celebration.
TEST_F(FTUEStepTest, AfterTheLevelUpTheCarIsExplainedOnceTheCelebrationLeadsBack) {
    Own("rally");
    const auto rally = Car("rally");
    StageCar(Profile(), rally->GetUniqueId(),
             [&](CarItem& staged) { staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, 0); });
    SetBalance("coins", 5000);
    SetBalance("blueprint_rally", 100);
    const auto step = Make<CarLevelUpStep>();
    const auto controller = Controller({{GameStateId::CarUpgrade, {step}}});
    ShowCar(rally, *controller);
    StageCar(Profile(), rally->GetUniqueId(),
             [&](CarItem& staged) { staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, 1); });
    Profile().OnCarUpgraded.Raise();
    // Time alone must not bring the messages on.
    Run(1.0);
    EXPECT_EQ(Blockers(), 0) << "not before the return";

    // Raised by hand, since no celebration screen is opened in this test.
    navigator.OnStateChanged.Raise(static_cast<int>(GameStateId::CarUpgrade));
    Step(2);
    // Each press closes one message and brings the next: after the second and third, the fourth is
    // left on the screen.
    for (const char* key : {"ftue.car_level_up.car_upgrade.msg.2", "ftue.car_level_up.car_upgrade.msg.3"}) {
        ASSERT_TRUE(ui.Shows(LocalizedText(key))) << key;
        PressTheHighlight();
    }
    EXPECT_TRUE(ui.Shows(LocalizedText("ftue.car_level_up.car_upgrade.msg.4")));
    EXPECT_EQ(Blockers(), 1);
}

// The step pays for the refill before the player confirms it, so that the gems are there to spend.
// The payment must come once, even when the same pop-up is set up again while the step is still
// open.
TEST_F(FTUEStepTest, TheRefuelHintPaysAtItsFirstSetUpOnlyAndCompletesOnTheConfirmPress) {
    game.store = std::make_shared<Store>(std::make_shared<PlayerBuyer>(game.SharedActions()),
                                         Iap::TextPairs(), Store::IapIds{});
    // Listed twice, and paid by the listing that has rewards, as the backend pays it.
    const auto step = Make<OutOfFuelStep>();
    // The step is listed for pop-ups only, so `OnPopUpEntryPoint` is what starts it.
    const auto controller = Controller({}, {step});
    const auto popUp = factory.CreateNoFuelController(Profile().activeCarId, [](bool) {});
    uiContext.popUpManager->ShowPopUp(popUp);
    Step(2);
    const int gems = Profile().HardCurrency();
    // The tank still has fuel at this point, so the set-up must neither show a hint nor pay.
    controller->OnPopUpEntryPoint(*popUp);
    EXPECT_EQ(Blockers(), 0) << "a car with fuel needs no refill";
    EXPECT_EQ(Profile().HardCurrency(), gems);

    EmptyTank("hatch");
    // Both passes expect the balance from before plus 10; a second payment would show as plus 20
    // in pass 2.
    for (int setUp = 1; setUp <= 2; ++setUp) {
        controller->OnPopUpEntryPoint(*popUp);
        Step(2);
        // A set-up again, as after the pop-up was cleared under it, would pay for the same refill twice.
        EXPECT_EQ(Profile().HardCurrency(), gems + 10)
            << "paid before the confirm press, once; set-up " << setUp;
    }
    ASSERT_EQ(Blockers(), 1);
    ui.ClickAt(popUp->GetConfirmRect().WorldCenter());
    Step(2);
    EXPECT_TRUE(step->Completed());
    EXPECT_EQ(Blockers(), 0);
    // An upper bound and not an equality, which leaves room for the balance to fall after the
    // confirm press.
    EXPECT_LE(Profile().HardCurrency(), gems + 10) << "completing pays nothing more";
}

TEST_F(FTUEStepTest, TheTourPromotionIsExplainedOverItsPopUpUntilContinueAndThenPays) {
    // The player has reached the tour that the pop-up promotes, as the record shows.
    Stage(Profile(), [](PlayerLedger player) {
        // Index 1 is the second tour, the one the pop-up below promotes; its entry trophies are
        // what lets the step be completed.
        const int entry = player.catalogue.Tours()[1]->config->minTrophiesToEnter;
        player.ApplyReward(EloReward{entry, player.record.activeCarId});
    });
    const int coins = Profile().SoftCurrency();
    const auto step = Make<TourPromotionPopUpStep>();
    const auto controller = Controller({}, {step});
    const auto popUp = factory.CreateTourPromotionPopUpController(Profile().activeCarId,
                                                                  game.configDatabase->Tours()[1]->id);
    uiContext.popUpManager->ShowPopUp(popUp);
    Step(2);
    // The pop-up is shown first and then reported, as the explanation lies over a pop-up that is
    // already open.
    controller->OnPopUpEntryPoint(*popUp);
    Step(2);
    // The coins that the explanation pays are named before they arrive.
    ASSERT_TRUE(ui.Shows(LocalizedText("ftue.tour_promotion_popup.msg.1_paid", "150")));
    EXPECT_FALSE(ui.CanClick("general.continue")) << "the pop-up waits for the explanation";

    // "Continue" is the explanation's button and "general.continue" the pop-up's own, which can be
    // clicked only once the explanation is gone.
    ui.Click("Continue");
    Step(2);
    EXPECT_TRUE(step->Completed());
    EXPECT_EQ(Profile().SoftCurrency(), coins + 150);
    EXPECT_TRUE(ui.CanClick("general.continue"));
}

// A player reads the promotion's tracks as the tour's: every tour shows all of them, in the tour's order.
TEST_F(FTUEStepTest, TheTourPromotionShowsEveryTrackOfEachTour) {
    for (const auto& tour : game.configDatabase->Tours()) {
        const auto popUp = factory.CreateTourPromotionPopUpController(Profile().activeCarId, tour->id);
        uiContext.popUpManager->ShowPopUp(popUp);
        Step(2);
        std::vector<std::string> shown, listed;
        // Inactive thumbnails are skipped, as a tour may fill fewer slots than the view has.
        // Comparing the lists checks the order as well as the content.
        for (const Ref<TrackThumbView>& thumb : popUp->GetView()._trackThumbs)
            if (thumb->Owner().IsActiveInHierarchy()) shown.push_back(thumb->trackNameLbl->Text());
        // A tour stores track ids, which are looked up in the track table for the title and then
        // localized like the label.
        for (const TrackTour& entry : tour->config->tracks)
            listed.push_back(LocalizedText(game.configDatabase->Tracks()[entry.trackId]->trackTitle));
        EXPECT_EQ(shown, listed) << tour->Title();
        // Closed before the next tour, so that the pop-ups do not pile up.
        uiContext.popUpManager->Back();
        Step(2);
    }
}

TEST_F(FTUEStepTest, TheTourPromotionShowsTheTourAndIsRememberedForTheActiveCar) {
    const TourData& tour = *game.configDatabase->Tours()[1];
    // A second pop-up lies underneath so that the last check can tell one step back from two.
    const auto beneath = factory.CreateNoFuelController(Profile().activeCarId, [](bool) {});
    uiContext.popUpManager->ShowPopUp(beneath);
    const auto popUp = factory.CreateTourPromotionPopUpController(Profile().activeCarId, tour.id);
    uiContext.popUpManager->ShowPopUp(popUp);
    Step(2);
    EXPECT_TRUE(ui.Shows(tour.Title()));
    size_t shown = 0;
    for (const Ref<TrackThumbView>& thumb : popUp->GetView()._trackThumbs)
        shown += thumb->Owner().IsActiveInHierarchy();
    // A tour with more tracks than slots fills the slots and no more.
    EXPECT_EQ(shown, std::min(tour.config->tracks.size(), TourPromotionPopUpView::TrackSlots));
    // The key ends in the active car's id, so each car remembers separately the last tour promoted
    // to it.
    const std::string key =
        std::string(HomePopups::LastTourPromotionShown) + Profile().activeCarId.ToString();
    EXPECT_EQ(Service<Preferences>().GetInt(key), tour.config->tour);

    ui.Click("general.continue");
    Step(2);
    EXPECT_EQ(uiContext.popUpManager->Peek(), beneath) << "one press goes back once";
}

TEST_F(FTUEStepTest, TheTrophyRoadIsIntroducedWhenAPrizeIsWithinReachOfTheLastRace) {
    const auto step = Make<GlobalTrophyRoadStep>();
    // The cheapest prize past the first: all below it collected.
    std::optional<UniqueId> prize;
    std::vector<UniqueId> below;
    int at = 0;
    // Takes the first item in the map's order that needs more than 5 trophies. The items met
    // before it are noted as collected, so that they cannot make the step ready; those after it
    // stay uncollected.
    for (const auto& [id, item] : Profile().trophyRoadRewardItems) {
        if (prize) continue;
        if (item.data->config->trophies > 5) {
            prize = id;
            at = item.data->config->trophies;
        } else {
            below.push_back(id);
        }
    }
    ASSERT_TRUE(prize);
    const UniqueId car = Profile().activeCarId;
    struct Case {
        const char* name;
        bool onlineRaceDone;
        int trophies;
        bool collected, ready;
    };
    // A race's trophies are the record's as it is settled, before home counts them up.
    for (const Case& c : {Case{"before the first online race", false, at, false, false},
                          Case{"short of it", true, at - 8, false, false},
                          Case{"with the last race's trophies", true, at, false, true},
                          Case{"reached and collected", true, at, true, false}}) {
        SCOPED_TRACE(c.name);
        Stage(Profile(), [&](PlayerLedger player) {
            player.record.ftue.completedSteps = c.onlineRaceDone
                                                    ? std::vector<std::string>{"FirstOnlineMatchStep"}
                                                    : std::vector<std::string>{};
            // The car's trophies and the player's total are set together to the same number, so
            // the record agrees with itself.
            player.record.playerTrophies = {{{car, {c.trophies, c.trophies, {}}}}, c.trophies};
            // Replaces the whole list, which also drops the prize that an earlier case may have
            // added.
            player.record.collectedTrophyRoadRewards = below;
            if (c.collected) player.record.collectedTrophyRoadRewards.push_back(*prize);
        });
        EXPECT_EQ(step->Ready(navigator.State(), nullptr), c.ready);
    }
}

TEST_F(FTUEStepTest, TheFirstOnlineMatchIsDoneAtOnceWhenATrophyRoadPrizeIsAlreadyInReach) {
    const auto& items = Profile().trophyRoadRewardItems;
    ASSERT_FALSE(items.empty());
    const UniqueId car = Profile().activeCarId;
    for (const bool inReach : {false, true}) {
        SCOPED_TRACE(inReach ? "a prize in reach" : "every prize collected");
        int top = 0;
        // At the highest requirement every prize is in reach, so the two passes differ only in
        // what has been collected.
        for (const auto& [id, item] : items) top = std::max(top, item.data->config->trophies);
        Stage(Profile(), [&](PlayerLedger player) {
            auto& collected = player.record.collectedTrophyRoadRewards;
            collected.clear();
            for (const auto& [id, item] : items) {
                if (!inReach) collected.push_back(id);
            }
            player.record.playerTrophies = {{{car, {top, top, {}}}}, top};
        });
        // A new step for each pass, so that completion in one cannot show up in the other.
        const auto step = Make<FirstOnlineMatchStep>();
        // With a prize waiting, running the step completes it at once; with all of them collected,
        // it stays open.
        step->Execute(navigator.State(), nullptr);
        EXPECT_EQ(step->Completed(), inReach);
    }
}

TEST_F(FTUEStepTest, TheTrophyRoadWithNoPrizeToCollectLeavesNoBlockerAndStaysToBeDone) {
    navigator.RegisterState(GameStateId::TrophyRoad, std::make_shared<TrophyRoadState>(factory, cameras));
    Stage(Profile(), [](PlayerLedger player) {
        // Marks every reward in the catalogue as collected, so the step finds none to point at.
        for (const auto& reward : player.catalogue.TrophyRoadRewards())
            player.record.collectedTrophyRoadRewards.push_back(reward->id);
    });
    const auto step = Make<GlobalTrophyRoadStep>();
    navigator.PushState(GameStateId::TrophyRoad);
    ASSERT_TRUE(RunUntil([&] { return navigator.State().Active(); }, 5.0));

    // The step is run directly, without a controller, and the blocker it puts up has to be taken
    // down by the step itself.
    step->Execute(navigator.State(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return game.ftue.TutorialViewController() == nullptr; }, 5.0))
        << "the blocker over the bar's run must go once it stops";
    Step(2);
    EXPECT_EQ(Blockers(), 0);
    EXPECT_FALSE(step->Completed());
}

/// The completions that analytics hears of.
struct CompletionLog : NullVelkorAnalytics {
    // Keeps the names in the order reported, repeats included, so a second report of a step would
    // show.
    void CompleteStep(const std::string& step) override { completed.push_back(step); }
    std::vector<std::string> completed;
};

// The completion event is sent once for good: one sent for a step that its rule refused would be missing
// when the step is done.
TEST_F(FTUEStepTest, AStepIsReportedCompletedOnlyOnceItsRuleLetsItBeDone) {
    const auto log = std::make_shared<CompletionLog>();
    game.analytics = log;
    const auto hatch = Car("hatch");
    const auto spikes = Make<SpikesStep>();
    const auto controller = Controller({{GameStateId::CarUpgrade, {spikes}}});
    // The same step is completed twice. At level 1 the rule refuses, and neither the step nor the
    // log may show completion; at level 2 the same call goes through and is logged once.
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        StageCar(Profile(), hatch->GetUniqueId(),
                 [&](CarItem& staged) { staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, level); });
        spikes->Complete();
        const bool done = level == 2;  // the abilities come past the car's second level
        EXPECT_EQ(spikes->Completed(), done);
        EXPECT_EQ(log->completed, done ? std::vector<std::string>{"SpikesStep"} : std::vector<std::string>{});
    }
}

// The tip is its own reward: the step's listing pays nothing, here or on the backend, which pays what a
// step's listing names when it hears of it.
TEST_F(FTUEStepTest, TheSocialMediaTipCompletesItsStepAndPaysNothing) {
    // The log shows that completion is still reported, although both balances stay as they were.
    const auto log = std::make_shared<CompletionLog>();
    game.analytics = log;
    const auto step = Make<SocialMediaStep>();
    const auto controller = Controller({{GameStateId::Home, {step}}});
    const int coins = Profile().SoftCurrency();
    const int gems = Profile().HardCurrency();
    step->Complete();
    EXPECT_TRUE(step->Completed());
    EXPECT_EQ(log->completed, std::vector<std::string>{"SocialMediaStep"});
    EXPECT_EQ(Profile().SoftCurrency(), coins);
    EXPECT_EQ(Profile().HardCurrency(), gems);
}

TEST_F(FTUEStepTest, WithoutATutorialRecordNoStepIsReadyAndNoneCrashes) {
    // Without the private profile there is no tutorial record to ask, so each step must answer
    // "not ready" instead of reading through the null pointer.
    game.privateProfile = nullptr;
    IGameState& home = navigator.State();
    EXPECT_FALSE(Make<SetNameStep>()->Ready(home, nullptr));
    EXPECT_FALSE(Make<FirstOnlineMatchStep>()->Ready(home, nullptr));
    EXPECT_FALSE(Make<StageUpStep>()->Ready(home, nullptr));
    EXPECT_FALSE(Make<GlobalTrophyRoadStep>()->Ready(home, nullptr));
    EXPECT_FALSE(Make<IntroStep>()->Ready());
    EXPECT_FALSE(Make<FirstRaceStep>()->Ready());

    // Nor does finishing one with no controller to tell.
    Make<SetNameStep>()->Complete();
}

TEST_F(FTUEStepTest, TheShippedConfigurationMakesEveryStepItLists) {
    // Earlier messages are dropped, so an error found below comes from the parse.
    log.Clear();
    const FTUESteps steps =
        FTUESteps::ParseData(game.configDatabase->GetFTUEConfig().ParseData(), dependencies);
    EXPECT_THAT(log.Errors(), testing::IsEmpty()) << "no key may name a step that is not built";
    std::vector<std::string> popUps;
    for (const auto& step : steps.PopUpSteps()) popUps.push_back(step->Key());
    EXPECT_EQ(popUps, (std::vector<std::string>{"OutOfFuelStep", "TourPromotionPopUpStep"}));
    // `at` throws if the tour map has no steps, so the search below always has a list to work on.
    const auto& map = steps.NavigationSteps().at(GameStateId::TourMap);
    const auto fuel = std::ranges::find(map, "OutOfFuelStep", &IFTUEStep::Key);
    ASSERT_NE(fuel, map.end());
    // The two lists hold pointers to different interfaces, so both are cast to the common base
    // before their addresses are compared. "OutOfFuelStep" is listed in both and must give two
    // objects.
    EXPECT_NE(dynamic_cast<IFTUEStep*>(fuel->get()), dynamic_cast<IFTUEStep*>(steps.PopUpSteps()[0].get()))
        << "one object for each listing";
}

}  // namespace
}  // namespace velkor
