#include "tests/app/first_time_flow_test_base.h"

namespace velkor {
namespace {

TEST_F(FirstTimeFlow, AStepCutShortByAReconnectOrByClosingTheGameTakesUpWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(PlayTheTutorial());
    ASSERT_NO_FATAL_FAILURE(OpenTheModuleToUpgrade());
    ASSERT_NO_FATAL_FAILURE(Upgrade());
    ASSERT_EQ(EngineLevel(), 1);

    // A reconnect in the middle of the module's upgrades leaves one hint, which leads on as before.
    const Task<> reconnected = GetApp().LoadMenu({.forceReconnect = true});
    ASSERT_TRUE(RunUntil([&] { return reconnected.IsDone() && On(Home); }, 30.0));
    ASSERT_TRUE(Hints("ftue.stage_up.home.msg.1")) << "home shows the step under way";
    EXPECT_EQ(Blockers(), 1) << "the blocker of the screen left behind is gone";
    ASSERT_NO_FATAL_FAILURE(OpenTheModuleToUpgrade());
    ASSERT_NO_FATAL_FAILURE(Upgrade());
    ASSERT_EQ(EngineLevel(), 2);

    // Closed and launched again: no tutorial race, the same step, and nothing done twice.
    const std::vector<std::string> stored = StoredSteps();
    EXPECT_EQ(stored, (std::vector<std::string>{"IntroStep", "FirstRaceStep"}));
    Restart();
    ASSERT_TRUE(RunUntil([&] { return On(Home) || Client().Game().clientMatch; }, 60.0));
    ASSERT_TRUE(On(Home)) << "the tutorial races are done for good";
    EXPECT_EQ(EngineLevel(), 2);
    ASSERT_NO_FATAL_FAILURE(OpenTheModuleToUpgrade());
    ASSERT_NO_FATAL_FAILURE(Upgrade());
    ASSERT_TRUE(RunUntil([&] { return Finished("StageUpStep"); }, 10.0));
    EXPECT_EQ(StoredSteps(), (std::vector<std::string>{"IntroStep", "FirstRaceStep", "StageUpStep"}));
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(FirstTimeFlow, TheLevelUpCutShortByClosingTheGameOrByAReconnectIsDoneOnceAndLeavesNothingBehind) {
    ASSERT_NO_FATAL_FAILURE(PlayTheTutorial());
    ASSERT_NO_FATAL_FAILURE(ToTheRoadsFirstPrize());
    PressTheHighlight();
    TapThrough(RewardsSummary, "Continue");
    TapThrough(TrophyRoad, "Back");
    ASSERT_NO_FATAL_FAILURE(ToTheLevelUpButton());

    // Closed on the car screen: the game opens at home with the same hint.
    Restart();
    ASSERT_TRUE(RunUntil([&] { return On(Home); }, 60.0)) << Situation();
    ASSERT_NO_FATAL_FAILURE(ToTheLevelUpButton());
    PressTheHighlightUntilLeaving(CarUpgrade);
    ASSERT_TRUE(Reaches(CarLevelUpCelebration)) << Situation();
    ASSERT_TRUE(RunUntil([&] { return Finished("CarLevelUpStep"); }, 10.0));

    // A reconnect before the celebration leads back: the explanations of the old connection never come.
    const Task<> reconnected = GetApp().LoadMenu({.forceReconnect = true});
    ASSERT_TRUE(RunUntil([&] { return reconnected.IsDone() && On(Home); }, 30.0));
    Run(1.0);
    EXPECT_EQ(Blockers(), 0) << Situation();
    ui().Click("bottom_bar.cars");
    ASSERT_TRUE(Reaches(Cars));
    ui().ClickAt(SelectedCarCard());
    ASSERT_TRUE(Reaches(CarUpgrade)) << Situation();
    Run(2.0);
    EXPECT_EQ(Blockers(), 0) << Situation();
    EXPECT_EQ(StoredCarLevel(), 1);
    const std::vector<std::string> stored = StoredSteps();
    EXPECT_EQ(std::ranges::count(stored, "CarLevelUpStep"), 1);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace velkor
