#include "tests/backend/player_actions/player_actions_test_base.h"

namespace velkor {
namespace {

/// A race given up while what the race before it won still waits for the home screen to count it up: both
/// sides granted that as it was settled, and keep it.
TEST_F(PlayerActionsTest, ARaceGivenUpKeepsWhatTheRaceBeforeItLeft) {
    Run({"race given up before the last one was counted",
         [](PlayerActionsTest& test) { test.StartMatches(); },
         [](PlayerActionsTest& test, PlayerActions& actions) {
             const MatchResponse won = test.FindRace();
             test.JoinRace(actions, won, true);
             const std::vector<float> laps = {38.5f, 37.25f};
             protos::EndMatchRequest report = test.Report(won, laps);
             report.mutable_players(0)->set_position(1);
             EXPECT_TRUE(test.race.Tell("processMatchEnded", report));
             const std::optional<RaceSettlement> settled = test.EndRace(
                 actions, won, {.position = 1, .lapTimes = laps, .finished = true, .maxSpeed = TopSpeed});
             ASSERT_TRUE(settled && !settled->countUp.empty()) << "a race that pays";
             test.Settle();
             ExpectRecordAgrees(*test.local, test.Stored(test.PublicId()));
             const int coins = actions.Profile().SoftCurrency();
             const MatchResponse left = test.FindRace();
             test.JoinRace(actions, left, true);
             EXPECT_FALSE(test.EndRace(actions, left, {.position = 1, .left = true}));
             EXPECT_TRUE(test.race.Tell("processMatchEnded", test.Report(left)));
             EXPECT_EQ(actions.Profile().SoftCurrency(), coins) << "the race given up pays nothing";
         }});
}

}  // namespace
}  // namespace velkor
