/*
 * Drives the tutorial controller with small counting steps and checks which of them run, complete,
 * pay and clean up. A test stages the player's record, builds a controller through `Controller`,
 * and triggers it by a navigation refresh, the app's entry or a skip; it then reads the step
 * counters, the blockers on the canvas and the wallet. The key of a `HintStep` ties it to the
 * rules and rewards of the configured step of that name, so the choice of key matters. The last
 * tests use the shipped listings, faulty listings and the real `SetNameStep`.
 */
#include "progression/ftue/ftue_controller.h"

#include <gtest/gtest.h>

#include "data/cars/car_part_item.h"
#include "data/progression/ftue_config.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/profile_rules.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "progression/ftue/ftue_steps.h"
#include "progression/ftue/navigation_steps.h"
#include "progression/ftue/tutorial_blocker.h"
#include "screens/popups/change_name_pop_up.h"
#include "tests/screens/screen_test_base.h"

namespace velkor {
namespace {

/// Shows a click-anywhere hint on a button of its own screen, and completes when it is pressed.
class HintStep final : public AFTUEStep, public IFTUENavigationStep {
public:
    // The step keeps a reference to the target, so that rect must outlive it.
    HintStep(const AFTUEStepDependencies& dependencies, std::string key, UIRect& target)
        : AFTUEStep(dependencies), _key(std::move(key)), _target(target) {}

    std::string Key() const override { return _key; }
    bool Ready(IGameState&, const StateParam&) override { return true; }
    void Execute(IGameState&, const StateParam&) override {
        ++executed;
        // A press takes the blocker down first and then completes the step. The callback captures
        // `this`, so the step must still exist when the press comes.
        auto blocker = _viewFactory->CreateTutorialCaptureClickBlocker(
            _target, [this] { DismissBlocker(), Complete(); }, nullptr, {LocalizedText("ftue.emp.msg.1")},
            "");
        PresentBlocker(std::dynamic_pointer_cast<IViewController>(blocker));
    }
    // This and `Dispose` only count, which lets a test tell a repeated run from a repeated
    // registration.
    void RegisterEvents() override { ++registered; }
    void Dispose() override { ++disposed; }

    int executed = 0;
    int registered = 0;
    int disposed = 0;

private:
    std::string _key;
    UIRect& _target;
};

class FTUEControllerTest : public ScreenTest {
protected:
    // Home is a blank state, so the blockers that tests count come from their steps. The target
    // must be on the canvas before `Hint` is called, which finds it by name.
    FTUEControllerTest() {
        uiContext.navigator->RegisterState(GameStateId::Home, std::make_shared<BlankState>(factory, cameras));
        uiContext.navigator->GotoState(GameStateId::Home);
        target = &UIRect::Create("Target", &Service<Canvas>().Root());
        target->SetSize({240.0f, 120.0f});
        target->Owner().AddComponent<Button>();
        Step(2);
    }

    /// A key that the configuration lists pays what it lists; any other pays nothing, and is never done.
    std::shared_ptr<HintStep> Hint(std::string key) {
        return std::make_shared<HintStep>(dependencies, std::move(key), ui.Find("Target"));
    }
    /// The amount of a currency, the coins unless told, that the configuration lists for a step.
    int ListedCoins(std::string_view key, std::optional<UniqueId> currency = std::nullopt) const {
        // With no currency given, the soft currency is counted.
        const UniqueId counted = currency.value_or(game.configDatabase->SoftCurrencyData()->id);
        int coins = 0;
        const auto rewards =
            ProgressRules::TutorialStepRewards(game.configDatabase->GetFTUEConfig().ParseData(), key);
        // Adds up every entry of the wanted currency, so two entries of 50 would give 100; other
        // currencies and other kinds of reward are passed over.
        for (const Reward& reward : rewards.value()) {
            if (const auto* amount = std::get_if<CurrencyReward>(&reward);
                amount && amount->currencyId == counted)
                coins += amount->amount;
        }
        return coins;
    }

    // Builds a controller with no entry steps and also stores it in `game.ftue`, the object that
    // the steps hold through their dependencies. Menu loads are only counted.
    std::shared_ptr<FTUEController> Controller(FTUESteps::NavigationStepMap navigation,
                                               FTUESteps::PopUpStepList popUp = {}) {
        const FTUESteps steps({}, std::move(navigation), std::move(popUp));
        auto controller =
            std::make_shared<FTUEController>(game.ftue, uiContext, &factory, steps, [this] { ++menuLoads; });
        game.ftue.controller = controller;
        return controller;
    }

    int Blockers() {
        int count = 0;
        // Looks at the active direct children of the canvas root, so a hidden or nested blocker is
        // not counted.
        for (UIRect* rect : Service<Canvas>().Root().ActiveChildren())
            count += rect->Owner().GetComponent<TutorialBlockerView>() != nullptr;
        return count;
    }

    UIRect* target = nullptr;
    // Refers to members of the base fixture, so steps made from it must not outlive the test.
    AFTUEStepDependencies dependencies{game.ftue, game, uiContext, &factory};
    int menuLoads = 0;
};

// Both steps are ready on Home, but only "StageUpStep" is a key with a listed reward. The refresh
// runs both, the second hint replaces the first, and one press must therefore complete the second
// alone.
TEST_F(FTUEControllerTest, TwoStepsReadyOnOneScreenLeaveOneBlockerThatThePressClears) {
    const auto first = Hint("First");
    const auto second = Hint("StageUpStep");
    const auto controller = Controller({{GameStateId::Home, {first, second}}});
    // A module at the stage-up level, which the step leads to.
    Stage(Profile(), [](PlayerLedger player) {
        for (auto& car : player.record.cars)
            car.parts[CarPartIdentifier::engine] = CarPartBaseData::Item::StageUpAbsoluteLevel;
    });
    // Read after the staging, so that the later difference is the step's reward alone.
    const int coins = game.privateProfile->SoftCurrency();

    controller->RefreshNavigationSteps(GameStateId::Home);
    Step(2);
    EXPECT_EQ(first->executed, 1);
    EXPECT_EQ(second->executed, 1);
    EXPECT_EQ(Blockers(), 1) << "the first step's blocker must not be left behind, blocking input";
    // Losing its blocker does not end the first step: two are active until the press completes
    // one.
    EXPECT_EQ(controller->ActiveStepCount(), 2u);

    ui.ClickAt(ui.Find("Highlight").WorldCenter());  // a capture blocker keeps the press from the target
    Step(2);
    EXPECT_EQ(Blockers(), 0);
    EXPECT_TRUE(Profile().ftueProfile.IsStepFinished("StageUpStep"));
    ASSERT_GT(ListedCoins("StageUpStep"), 0);
    EXPECT_EQ(game.privateProfile->SoftCurrency(), coins + ListedCoins("StageUpStep"));
    EXPECT_EQ(controller->ActiveStepCount(), 1u);

    // Completed, it never runs again; the other one shows its hint again, registered once.
    controller->RefreshNavigationSteps(GameStateId::Home);
    EXPECT_EQ(second->executed, 1);
    EXPECT_EQ(first->executed, 2);
    // Two runs but one registration: a refresh must not subscribe an active step again, or its
    // events would reach it twice.
    EXPECT_EQ(first->registered, 1);
}

/// An entry step that is ready or not as the test says, and counts its runs.
class EntryStep final : public AFTUEStep, public IFTUEEntryStep {
public:
    EntryStep(const AFTUEStepDependencies& dependencies, std::string key, bool ready)
        : AFTUEStep(dependencies), _key(std::move(key)), _ready(ready) {}

    std::string Key() const override { return _key; }
    bool Ready() override { return _ready; }
    void Execute() override { ++executed; }

    int executed = 0;

private:
    std::string _key;
    bool _ready;
};

// Two of three entry steps are ready, with the unready one between them, so the controller has to
// go on past it to reach the last.
TEST_F(FTUEControllerTest, TheAppsEntryRunsEveryReadyEntryStepAndLoadsTheMenuOnlyWhenNoneRan) {
    const auto first = std::make_shared<EntryStep>(dependencies, "FirstEntry", true);
    const auto waiting = std::make_shared<EntryStep>(dependencies, "WaitingEntry", false);
    const auto second = std::make_shared<EntryStep>(dependencies, "SecondEntry", true);
    const FTUESteps steps({first, waiting, second}, {}, {});
    FTUEController controller(game.ftue, uiContext, &factory, steps, [this] { ++menuLoads; });
    // The result tells whether a step ran: true here with two ready, false below where the only
    // step is not.
    EXPECT_TRUE(controller.OnAppEntryPoint());
    EXPECT_EQ(first->executed, 1);
    EXPECT_EQ(waiting->executed, 0);
    EXPECT_EQ(second->executed, 1) << "not only the first ready step";

    const FTUESteps none({waiting}, {}, {});
    FTUEController idle(game.ftue, uiContext, &factory, none, [this] { ++menuLoads; });
    EXPECT_FALSE(idle.OnAppEntryPoint());
}

TEST_F(FTUEControllerTest, DisposeReachesCompletedStepsAndDropsTheBlocker) {
    const auto hint = Hint("Hint");
    const auto waiting = Hint("Waiting");
    const auto controller = Controller({{GameStateId::Home, {waiting, hint}}});
    controller->RefreshNavigationSteps(GameStateId::Home);
    // The step is completed directly, without a press, so it is already done when the controller
    // is disposed.
    waiting->Complete();  // as a step does that completes before its wait has ended
    // Completion may itself dispose the step, so the count is noted here and only a further call
    // afterwards satisfies the check.
    const int disposedAtCompletion = waiting->disposed;

    controller->Dispose();
    Step(2);
    EXPECT_GT(waiting->disposed, disposedAtCompletion) << "its pending wait must end with the connection";
    EXPECT_EQ(Blockers(), 0);
    EXPECT_EQ(game.ftue.TutorialViewController(), nullptr);
    EXPECT_EQ(game.ftue.tutorialHandController, nullptr);
}

TEST_F(FTUEControllerTest, SkippingAllCompletesEachStepOnceAndLoadsTheMenu) {
    const auto hint = Hint("TourPromotionPopUpStep");
    // One step object is listed under two screens; skipping must still complete it once, which the
    // single payment below shows.
    const auto controller = Controller({{GameStateId::Home, {hint}}, {GameStateId::Cars, {hint}}});
    // A step is skipped as it is completed, once the record shows it: the player has reached the next tour.
    Stage(Profile(), [](PlayerLedger player) {
        // The trophies needed for the second tour (index 1) are granted as a reward, which meets
        // the rule behind this step.
        const int entry = player.catalogue.Tours()[1]->config->minTrophiesToEnter;
        player.ApplyReward(EloReward{entry, player.record.activeCarId});
    });
    const int coins = game.privateProfile->SoftCurrency();
    controller->SkipAllSteps();
    EXPECT_TRUE(Profile().ftueProfile.IsStepFinished("TourPromotionPopUpStep"));
    ASSERT_GT(ListedCoins("TourPromotionPopUpStep"), 0);
    EXPECT_EQ(game.privateProfile->SoftCurrency(), coins + ListedCoins("TourPromotionPopUpStep"));
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(game.ftue.tutorialHandController, nullptr) << "no hand once every step is done";
}

TEST_F(FTUEControllerTest, TheShippedConfigurationRunsTheIntroFirst) {
    // An empty tutorial record stands for a new player, for whom the intro is ready and the first
    // race is not.
    Stage(Profile(), [](PlayerLedger player) { player.record.ftue = {}; });
    const FTUESteps steps =
        FTUESteps::ParseData(game.configDatabase->GetFTUEConfig().ParseData(), dependencies);
    ASSERT_EQ(steps.EntrySteps().size(), 2u);
    EXPECT_EQ(steps.EntrySteps()[0]->Key(), "IntroStep");
    EXPECT_TRUE(steps.EntrySteps()[0]->Ready());
    EXPECT_FALSE(steps.EntrySteps()[1]->Ready()) << "the first race waits for the intro";
}

TEST_F(FTUEControllerTest, AStepListedUnderTheWrongTableFailsTheParse) {
    FTUEStepListings listings;
    // "IntroStep" is an entry step, so listing it as a pop-up step must throw. Once that listing
    // is cleared, the unknown key is left alone and parses to an empty list, which shows that it
    // was not the cause.
    listings.popUp.push_back({"IntroStep", {}, {}});
    listings.entry.push_back({"NoSuchStep", {}, {}});
    EXPECT_THROW(FTUESteps::ParseData(listings, dependencies), std::invalid_argument);
    listings.popUp.clear();
    EXPECT_TRUE(FTUESteps::ParseData(listings, dependencies).EntrySteps().empty())
        << "an unknown key is left out";
}

TEST_F(FTUEControllerTest, TheNameStepAsksForANameAfterItsMessageAndCompletesWhenItIsSet) {
    const auto step = std::make_shared<SetNameStep>(dependencies);
    const auto controller = Controller({{GameStateId::Home, {step}}});
    controller->RefreshNavigationSteps(GameStateId::Home);
    EXPECT_EQ(Blockers(), 0) << "not before the car's first upgrade";

    // The finished stage-up is what makes the name step ready, so the same refresh that showed
    // nothing before now presents its message.
    Stage(Profile(), [](PlayerLedger player) { player.record.ftue.completedSteps.push_back("StageUpStep"); });
    controller->RefreshNavigationSteps(GameStateId::Home);
    Step(2);
    ASSERT_EQ(Blockers(), 1);
    // The message names the gems that the step pays, as the rule that pays it reads them.
    const int gems = ListedCoins("SetNameStep", game.configDatabase->HardCurrencyData()->id);
    ASSERT_GT(gems, 0);
    EXPECT_TRUE(ui.Shows(LocalizedText("ftue.set_name.home.msg.1_paid", std::to_string(gems))));
    // Closing the message opens the name pop-up but does not complete the step.
    ui.Click("Continue");
    Step(2);
    EXPECT_EQ(Blockers(), 0);
    ASSERT_TRUE(uiContext.popUpManager->IsShowing());

    // The name is changed through the profile rule on the record and not by typing, so the step
    // has to notice the changed profile by itself.
    Stage(Profile(), [](PlayerLedger player) {
        EXPECT_TRUE(
            ProfileRules::ChangeName(player, "Maxim", player.record.flagId, player.record.profileImageId)
                .Done());
    });
    EXPECT_TRUE(Profile().ftueProfile.IsStepFinished("SetNameStep"));
    EXPECT_EQ(controller->ActiveStepCount(), 0u);
}

}  // namespace
}  // namespace velkor
