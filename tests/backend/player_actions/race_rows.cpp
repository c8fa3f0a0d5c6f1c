/*
 * Builds the test rows for races, from matchmaking to the way each one ends: reported, given up,
 * driven to the end, or called off because its server went. The fee is taken on two sides, by
 * `JoinRace` on the game's copy and by the backend once the race server says that the grid is
 * full, and most rows probe whether the two still agree. Matches have to be started before a race
 * is found, and a race found before it is joined. Rows that terminate the race server replace it
 * before they end, since later rows race on it too.
 */
#include "protos/charge_match_fee.pb.h"
#include "tests/backend/player_actions/player_actions_test_base.h"

namespace velkor {

// With `gridFull` false the backend has not been told to charge the fee when the report comes, so
// the game has to give back what it took; with true both sides have taken it. In neither case does
// the game settle a result.
PlayerActionsTest::Action PlayerActionsTest::RaceUnfinished(std::string name, bool gridFull) {
    return {std::move(name), [](PlayerActionsTest& test) { test.StartMatches(); },
            [gridFull](PlayerActionsTest& test, PlayerActions& actions) {
                const MatchResponse found = test.FindRace();
                test.JoinRace(actions, found, gridFull);
                EXPECT_TRUE(test.ReportUnfinished(found));
                // Before every racer was in, the race is called off; after, it ends with no lap driven.
                EXPECT_FALSE(test.EndRace(actions, found, {.position = 1, .lapTimes = {0.0f}}, !gridFull));
            }};
}

// Both races are in the same tour, so a fee matched by tour alone could be taken for the wrong
// race. `missed` is never passed to `JoinRace`, which leaves its fee untouched on the game's copy.
PlayerActionsTest::Action PlayerActionsTest::RaceAfterOneNeverJoined(std::string name) {
    return {std::move(name), [](PlayerActionsTest& test) { test.StartMatches(); },
            [](PlayerActionsTest& test, PlayerActions& actions) {
                const MatchResponse missed = test.FindRace();
                const MatchResponse found = test.FindRace();
                ASSERT_EQ(found.tourId, missed.tourId);
                test.JoinRace(actions, found, true);
                EXPECT_TRUE(test.ReportUnfinished(found));
                test.Settle();
                // Compared here as well as after the row, so that a wrong fee for the joined race
                // can't be hidden by what the report of `missed` changes.
                ExpectRecordAgrees(*test.local, test.Stored(test.PublicId()));
                // The seat is reported as a bot's, so the player's id is not in this report.
                EXPECT_TRUE(test.ReportUnfinished(missed, false));
            }};
}

PlayerActionsTest::Action PlayerActionsTest::RaceGivenUp(std::string name, std::vector<float> driven) {
    return {std::move(name), [](PlayerActionsTest& test) { test.StartMatches(); },
            [driven](PlayerActionsTest& test, PlayerActions& actions) {
                const MatchResponse found = test.FindRace();
                test.JoinRace(actions, found, true);
                const PrivateProfile& local = actions.Profile();
                const int coins = local.SoftCurrency();
                const int trophies = local.TotalPlayerTrophies();
                const int races = local.RaceCount();
                // The laps have to count as driven, or the row would not show that a leaver with
                // real laps goes unpaid. For 38.5 and 37.25 both sizes are 2; with no laps both
                // are 0.
                ASSERT_EQ(RaceSettlementRules::DrivenLaps(driven).size(), driven.size());
                EXPECT_FALSE(test.EndRace(actions, found, {.position = 1, .lapTimes = driven, .left = true}))
                    << "left";
                protos::EndMatchRequest report = test.Report(found);
                report.mutable_players(0)->set_position(1);
                protos::MatchEndProfile& rival = *report.add_players();
                rival.set_playerid(UniqueId::Generate().ToString());
                rival.set_isbot(true);
                rival.set_position(2);
                rival.add_laptimes(38.5f);
                rival.add_laptimes(37.25f);
                EXPECT_TRUE(test.race.Tell("processMatchEnded", report));
                const PrivateProfile stored(test.Stored(test.PublicId()).profile, ConfigDatabase::BuiltIn());
                // Each side is held to the values from before the race: if both had paid by
                // mistake, they would still agree with each other.
                for (const PrivateProfile* side : {&local, &stored}) {
                    EXPECT_EQ(side->SoftCurrency(), coins) << "a race given up pays nothing";
                    EXPECT_EQ(side->TotalPlayerTrophies(), trophies);
                    EXPECT_EQ(side->RaceCount(), races);
                }
            }};
}

PlayerActionsTest::Action PlayerActionsTest::RacePaid(std::string name, int position,
                                                      std::optional<UniqueId> switchTo,
                                                      std::vector<float> laps) {
    return {std::move(name),
            [switchTo](PlayerActionsTest& test) {
                // The match takes the active car, so another one has to be active before the
                // search for `EquipCar` to make a real switch later.
                if (switchTo) test.DriveAnotherCar(*switchTo);
                test.StartMatches();
            },
            [position, switchTo, laps](PlayerActionsTest& test, PlayerActions& actions) {
                const MatchResponse found = test.FindRace();
                if (switchTo) {
                    ASSERT_NE(test.MatchCar(found), *switchTo);
                    Expect(actions.EquipCar(*switchTo));
                }
                test.JoinRace(actions, found, true);
                const int races = actions.Profile().RaceCount();
                protos::EndMatchRequest report = test.Report(found, laps);
                report.mutable_players(0)->set_position(position);
                EXPECT_TRUE(test.race.Tell("processMatchEnded", report));
                const std::optional<RaceSettlement> settled = test.EndRace(
                    actions, found,
                    {.position = position, .lapTimes = laps, .finished = true, .maxSpeed = TopSpeed});
                // Stops the step here if nothing was settled, as the next line reads through
                // `settled`.
                ASSERT_TRUE(settled) << "a race driven to its end";
                // Only a win has to bring a prize or a chest; for fourth place a settlement and
                // one more race counted are enough.
                if (position == 1) EXPECT_TRUE(settled->prize || settled->chestId) << "a race that pays";
                EXPECT_EQ(actions.Profile().RaceCount(), races + 1);
            }};
}

PlayerActionsTest::Action PlayerActionsTest::RaceCalledOff(std::string name, bool gridFull) {
    return {std::move(name), [](PlayerActionsTest& test) { test.StartMatches(); },
            [gridFull](PlayerActionsTest& test, PlayerActions& actions) {
                std::optional<UniqueId> calledOff;
                // Subscribed before the server goes, so the push can't be missed. `calledOff` is
                // declared first and so outlives the subscription that fills it.
                const Subscription hearing = test.HearCalledOff(calledOff);
                const float full = actions.Profile().ActiveCar()->CurrentService();
                const UniqueId matchId = test.JoinRace(actions, test.FindRace(), gridFull);
                test.race.Terminate();
                ASSERT_TRUE(test.RunUntilInRealTime([&] { return calledOff.has_value(); }, 30.0));
                EXPECT_EQ(*calledOff, matchId);
                // `full` was read before `JoinRace` took the fee: a tank at 20 that dropped to 18
                // must read 20 again.
                EXPECT_EQ(actions.Profile().ActiveCar()->CurrentService(), full) << "the fee is back";
                test.ReplaceRaceServer();
            }};
}

PlayerActionsTest::Action PlayerActionsTest::RaceCalledOffAfterSignIn(std::string name, bool gridFull) {
    // The tank starts short of full because a refund into a full tank would be cut off at the top
    // and leave no trace.
    return {std::move(name), &PlayerActionsTest::StartMatchesShortOfFull,
            [gridFull](PlayerActionsTest& test, PlayerActions& actions) {
                std::optional<UniqueId> calledOff;
                const Subscription hearing = test.HearCalledOff(calledOff);
                const UniqueId matchId = test.JoinRace(actions, test.FindRace(), gridFull);
                test.Settle();
                // Held until the step ends, so that the new copy's actions are still there when
                // the race is called off.
                const auto again = test.SignIn();
                test.race.Terminate();
                ASSERT_TRUE(test.RunUntilInRealTime([&] { return calledOff.has_value(); }, 30.0));
                EXPECT_EQ(*calledOff, matchId);
                test.ReplaceRaceServer();
            }};
}

// `calledOff` is looked at before `restarted`, so a restarted game whose server goes takes the
// first branch. With `Grid::Never` neither `JoinRace` nor `FillGrid` tells the backend to charge
// the fee.
PlayerActionsTest::Action PlayerActionsTest::RaceAcrossSignIn(std::string name, bool restarted, Grid grid,
                                                              bool calledOff) {
    return {std::move(name), &PlayerActionsTest::StartMatchesShortOfFull,
            [=](PlayerActionsTest& test, PlayerActions& actions) {
                std::optional<UniqueId> gone;
                const Subscription hearing = test.HearCalledOff(gone);
                const MatchResponse found = test.FindRace();
                test.JoinRace(actions, found, grid == Grid::BeforeSignIn);
                test.Settle();
                const auto again = test.SignIn();
                test.Pass();
                if (grid == Grid::AfterSignIn) test.FillGrid(found);
                if (calledOff) {
                    test.race.Terminate();
                    ASSERT_TRUE(test.RunUntilInRealTime([&] { return gone.has_value(); }, 30.0));
                    EXPECT_EQ(*gone, UniqueId::Parse(found.matchId));
                    test.ReplaceRaceServer();
                } else if (restarted) {
                    EXPECT_TRUE(test.ReportUnfinished(found));
                } else {
                    const std::vector<float> laps = {38.5f, 37.25f};
                    protos::EndMatchRequest report = test.Report(found, laps);
                    report.mutable_players(0)->set_position(2);
                    EXPECT_TRUE(test.race.Tell("processMatchEnded", report));
                    // Settled on `again`, not `actions`: the comparison after the row reads the
                    // copy from the second sign-in.
                    EXPECT_TRUE(test.EndRace(
                        *again, found,
                        {.position = 2, .lapTimes = laps, .finished = true, .maxSpeed = TopSpeed}));
                }
                // One more request and its answer: whatever the backend pushed before answering
                // has arrived by the time the records are compared.
                test.HearBackend();
            }};
}

PlayerActionsTest::Action PlayerActionsTest::RaceToldAsTheCopyIsMade(std::string name, bool calledOff) {
    return {std::move(name), &PlayerActionsTest::StartMatchesShortOfFull,
            [=](PlayerActionsTest& test, PlayerActions& actions) {
                std::optional<UniqueId> gone;
                const Subscription hearing = test.HearCalledOff(gone);
                const MatchResponse found = test.FindRace();
                // To be called off, the race needs its fee already taken by the backend; otherwise
                // the fee is left for the callback below to take.
                test.JoinRace(actions, found, calledOff);
                test.Settle();
                // The callback runs after the sign-in's reply and before the copy is made. The
                // reply is too old to include what happens in it, so the copy depends on the
                // pushes that `SignIn` holds and hands over. Each branch waits until its push has
                // arrived, which keeps it inside that gap.
                const auto again = test.SignIn([&] {
                    if (calledOff) {
                        test.race.Terminate();
                        ASSERT_TRUE(test.RunUntilInRealTime([&] { return gone.has_value(); }, 30.0));
                    } else {
                        test.FillGrid(found);
                        test.HearBackend();
                    }
                });
                test.Settle();
                // Checked while the race is still open in the fee's case, before the report that
                // ends it can change either record.
                ExpectRecordAgrees(*test.local, test.Stored(test.PublicId()));
                if (calledOff) {
                    test.ReplaceRaceServer();
                } else {
                    EXPECT_TRUE(test.ReportUnfinished(found));
                }
                test.HearBackend();
            }};
}

}  // namespace velkor
