#include "tests/app/first_time_flow_test_base.h"

namespace velkor {
namespace {

TEST_F(FirstTimeFlow, TheHandLeadsANewPlayerFromTheTutorialRacesThroughTheFirstOnlineRaceToTheFirstLevelUp) {
    ASSERT_NO_FATAL_FAILURE(PlayTheTutorial());

    ASSERT_NO_FATAL_FAILURE(ToTheRoadsFirstPrize());
    const auto prizes = [&] {
        return std::ranges::count_if(Profile().trophyRoadRewardItems,
                                     [](const auto& entry) { return entry.second.collected; });
    };
    EXPECT_EQ(prizes(), 0);
    const UniqueId blueprint = Blueprint();
    // What the first race's chest happened to hold of them.
    const int drawn = StoredBalance(blueprint);
    // An eager player taps the prize again while it fades.
    ASSERT_TRUE(RunUntil([&] { return ui().IsVisible("Highlight"); }, 5.0));
    Run(0.5);
    const Vector2 prize = ui().Find("Highlight").WorldCenter();
    ui().ClickAt(prize);
    Run(0.3);
    ui().ClickAt(prize);
    ASSERT_TRUE(RunUntil([&] { return Finished("GlobalTrophyRoadStep"); }, 10.0));
    ASSERT_TRUE(RunUntil([&] { return prizes() == 1; }, 10.0)) << "the press collects the prize";
    TapThrough(RewardsSummary, "Continue");
    ASSERT_TRUE(Reaches(TrophyRoad));
    // The fade takes the second tap: the prize's blueprints come once.
    EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(blueprint), drawn + 10);
    EXPECT_EQ(StoredBalance(blueprint), drawn + 10);
    TapThrough(TrophyRoad, "Back");

    // The first level-up: the prize's blueprints pay for it.
    ASSERT_NO_FATAL_FAILURE(ToTheLevelUpButton());
    PressTheHighlightUntilLeaving(CarUpgrade);
    ASSERT_TRUE(Reaches(CarLevelUpCelebration)) << Situation();
    EXPECT_TRUE(Finished("CarLevelUpStep"));
    EXPECT_EQ(Profile().ActiveCar()->GetCurrentAbsoluteLevel(CarPartIdentifier::master), 1);
    ASSERT_TRUE(RunUntil([&] { return ui().IsVisible("general.tap_to_continue"); }, 10.0));
    ui().ClickAt(ui().Find("general.tap_to_continue").WorldCenter());
    ASSERT_TRUE(Reaches(CarUpgrade));
    // Then the modules' tabs, the abilities that the level brought, and the way back to the races.
    for (const char* hint : {"ftue.car_level_up.car_upgrade.msg.2", "ftue.car_level_up.car_upgrade.msg.3",
                             "ftue.car_level_up.car_upgrade.msg.4"}) {
        ASSERT_TRUE(Hints(hint)) << Situation();
        PressTheHighlight();
    }
    ASSERT_TRUE(Reaches(Home)) << Situation();
    Run(1.0);
    EXPECT_EQ(Blockers(), 0) << "no step is left for home";

    // Each step was done once, here and on the server, in the order that the hand took.
    EXPECT_EQ(StoredSteps(),
              (std::vector<std::string>{"IntroStep", "FirstRaceStep", "StageUpStep", "SetNameStep",
                                        "FirstOnlineMatchStep", "GlobalTrophyRoadStep", "CarLevelUpStep"}));
    EXPECT_EQ(StoredBalance(blueprint), drawn) << "the level-up took the prize's blueprints";
    EXPECT_EQ(StoredCarLevel(), 1);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(FirstTimeFlow, TwoStepsReadyOnHomeAtLaunchShowOneBlockerWhoseHandLeadsOn) {
    ASSERT_NO_FATAL_FAILURE(PlayTheTutorial());
    // The player's record on the server also holds the blueprints of the car's first level: at the next
    // launch the first upgrade and the level-up are both ready on home.
    MetagameBackend& server = Backend().Backend();
    const auto player = server.FindPlayer(Profile().publicId);
    ASSERT_TRUE(player);
    PlayerLedger{player->record.profile, server.Catalogue()}.ApplyReward(CurrencyReward{Blueprint(), 10});
    server.Changed(*player);
    Step(10);
    Restart();
    ASSERT_TRUE(RunUntil([&] { return On(Home); }, 60.0)) << Situation();
    ASSERT_TRUE(Profile().ActiveCar()->CanLevelUp(Profile().userWallet));

    // The later step's blocker takes the place of the earlier one's, which would otherwise hold home for
    // good.
    ASSERT_TRUE(Hints("ftue.car_level_up.home.msg.1")) << Situation();
    Run(1.0);
    EXPECT_EQ(Blockers(), 1) << Situation();
    ASSERT_NO_FATAL_FAILURE(ToTheLevelUpButton());
    EXPECT_EQ(Blockers(), 1) << Situation();
    PressTheHighlightUntilLeaving(CarUpgrade);
    ASSERT_TRUE(Reaches(CarLevelUpCelebration)) << Situation();
    EXPECT_TRUE(Finished("CarLevelUpStep"));
    EXPECT_FALSE(Finished("StageUpStep")) << "the first upgrade is still to come";
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(FirstTimeFlow, APlayerWhoFollowsEveryHintAndRacesOnMeetsEveryLaterStepOnce) {
    ASSERT_NO_FATAL_FAILURE(PlayTheTutorial());
    // The starter car comes at its first level, which the level-up hint is for.
    ASSERT_EQ(Profile().ActiveCar()->GetCurrentAbsoluteLevel(CarPartIdentifier::master), 0);
    // The chests' blueprints are the luck of the draw, and may go to other cars for a hundred races. This
    // test is of the steps, not of that luck: the record on the server holds the blueprints of the car's next
    // two levels (10 and 20), so that coins and races alone pace the level-ups that the last steps come with.
    MetagameBackend& server = Backend().Backend();
    const auto player = server.FindPlayer(Profile().publicId);
    ASSERT_TRUE(player);
    PlayerLedger{player->record.profile, server.Catalogue()}.ApplyReward(CurrencyReward{Blueprint(), 30});
    server.Changed(*player);
    Step(10);
    Restart();
    ASSERT_TRUE(RunUntil([&] { return On(Home); }, 60.0)) << Situation();
    const std::vector<std::string> steps{"IntroStep",
                                         "FirstRaceStep",
                                         "StageUpStep",
                                         "SetNameStep",
                                         "FirstOnlineMatchStep",
                                         "GlobalTrophyRoadStep",
                                         "CarLevelUpStep",
                                         "OutOfFuelStep",
                                         "TourPromotionPopUpStep",
                                         "SocialMediaStep",
                                         "SpikesStep"};
    const auto done = [&] {
        return std::ranges::all_of(steps, [&](const std::string& step) { return Finished(step); });
    };
    int frames = 0;
    const bool reached = RunUntil(
        [&] {
            if (++frames % 20 == 0) {
                if (ui().IsVisible("change_name.save")) {
                    ui().Type("Mirabel");
                    ui().Click("change_name.save");
                } else {
                    // The spikes come with the car's next level, which the player goes for once it can be
                    // paid.
                    PlayAMove(Profile().ActiveCar()->CanLevelUp(Profile().userWallet));
                }
            }
            return done();
        },
        4 * 3600.0);
    const auto left = [&] {
        std::string names;
        for (const std::string& step : steps) names += Finished(step) ? "" : " " + step;
        return names;
    };
    ASSERT_TRUE(reached) << Situation() << "; still to come:" << left() << " after " << Profile().RaceCount()
                         << " races";
    EXPECT_GT(Profile().RaceCount(), SocialMediaStep::RacesBefore);

    // The last completion is sent without waiting for its answer.
    RunUntil([&] { return StoredSteps().size() >= steps.size(); }, 10.0);
    std::vector<std::string> stored = StoredSteps();
    std::vector<std::string> expected = steps;
    std::ranges::sort(stored);
    std::ranges::sort(expected);
    EXPECT_EQ(stored, expected) << "each step once, on the server";
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(FirstTimeFlow, TheOfferBoughtOverHomeAfterTheTutorialShowsItsRewardsBeforeTheHandLeadsOn) {
    ASSERT_NO_FATAL_FAILURE(PlayTheTutorial(true));
    Run(1.0);
    EXPECT_EQ(Blockers(), 0) << "home's step waits for home: " << Situation();
    TapThrough(RewardsSummary, "Continue");
    ASSERT_TRUE(RunUntil([&] { return On(Home); }, 30.0)) << Situation();
    ASSERT_NO_FATAL_FAILURE(OpenTheModuleToUpgrade());
}

}  // namespace
}  // namespace velkor
