/*
 * Settles made-up race results against an offline player's profile and compares what the
 * settlement reports with what the record then holds. Result builds the input from the fixture's
 * tour and car, Settle hands it to PlayerActions, and the assertions read the same shared profile
 * afterwards, so the order of races within a test matters. Other tests call RaceSettlementRules
 * directly for the decisions around a settlement: who is paid, what fee a car is charged or given
 * back, and which moment a race counts from. Expected pay is worked out from the built-in config,
 * so it follows the tables.
 */
#include "metagame/economy/race_settlement.h"

#include <limits>

#include "engine/core/wall_clock.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/replies/profile_response.h"
#include "race/match/race_outcome.h"
#include "tests/engine/core/test_date.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/metagame/offline_player.h"

namespace velkor {
namespace {

using testing::ElementsAre;

// Members are initialised from top to bottom: tour reads database and car reads profile, so each
// pair must keep its order. The car id is a copy taken at construction.
struct RaceSettlementTest : WorldTest {
    // The position is passed on unchecked, so tests can ask for 0 or for one past the tables. The
    // tour is read at the time of the call, so a test that replaces it must do so before it builds
    // a result.
    RaceResult Result(int position, std::vector<float> laps = {41.5f, 39.25f}) const {
        return {.matchId = UniqueId::Generate(),
                .tourId = tour->id,
                .trackId = tour->config->tracks.front().trackId,
                .carId = car,
                .position = position,
                .lapTimes = std::move(laps),
                .maxSpeed = 31.0f};
    }

    std::shared_ptr<ConfigDatabase> database = ConfigDatabase::BuiltIn();
    std::shared_ptr<const TourData> tour = database->GetFirstTour();
    /// What the game's player does as a race ends: the rule on its copy of the record.
    static RaceSettlement Settle(const std::shared_ptr<PrivateProfile>& player, const RaceResult& result) {
        return PlayerActions(player, nullptr, ConfigDatabase::BuiltIn()).SettleRace(result);
    }
    RaceSettlement Settle(const RaceResult& result) const { return Settle(profile, result); }

    std::shared_ptr<PrivateProfile> profile = MakeProfile();
    const UniqueId car = profile->activeCarId;
};

TEST_F(RaceSettlementTest, EachPositionPaysItsTrophiesAndItsRewardOnce) {
    // Positions count from 1, so the last one with a row of its own equals the size of the table.
    for (int position = 1; position <= static_cast<int>(tour->config->rewards.size()); ++position) {
        SCOPED_TRACE(position);
        // A new profile for each position hides the fixture's, so no trophies, chests or bank
        // points carry over. The result still names the fixture's car, which works because
        // MakeProfile gives the same active car each time.
        const auto profile = MakeProfile();
        const int races = profile->RaceCount();
        const int coins = profile->SoftCurrency();
        const int held = profile->GetActiveCarTrophies();
        const std::vector<UniqueId> chests = profile->pendingChests;
        const int trophies = MatchRewardCalculator::CalculateTrophiesWon(position, *tour);
        const Reward reward = *MatchRewardCalculator::GetReward(position, *tour);

        const RaceSettlement settled = Settle(profile, Result(position));
        EXPECT_EQ(settled.trophies, trophies);
        EXPECT_EQ(profile->RaceCount(), races + 1);
        EXPECT_EQ(profile->GetActiveCarTrophies(), held + trophies) << "granted at once";
        // The bank gets the trophies times the tier's rate, held between 0 and its maximum: 30
        // trophies at 2 points each with room for 50 would give 50, and a loss gives 0. Nothing is
        // added for an earlier fill, so the profile has to start with an empty bank.
        const auto& tier = database->GetPiggyBankData().piggyBankConfigs.data.front();
        EXPECT_EQ(profile->piggyBank.Data().value().fillPoints,
                  std::clamp(trophies * tier.pointsPerTrophies, 0, tier.maxPoints));

        // A chest pays no prize and is not counted up; a currency is, with the trophies, on the home screen.
        if (const auto* chest = std::get_if<ChestReward>(&reward)) {
            EXPECT_EQ(settled.chestId, chest->chestId);
            EXPECT_EQ(settled.prize, std::nullopt);
            EXPECT_EQ(profile->pendingChests.size(), chests.size() + 1);
            EXPECT_EQ(profile->SoftCurrency(), coins);
            EXPECT_THAT(settled.countUp, ElementsAre(Reward(EloReward{trophies, car})));
        } else {
            EXPECT_EQ(settled.chestId, std::nullopt);
            EXPECT_EQ(settled.prize, reward);
            EXPECT_EQ(profile->pendingChests, chests);
            if (const auto* prize = std::get_if<CurrencyReward>(&reward))
                EXPECT_EQ(profile->SoftCurrency(), coins + prize->amount) << "granted at once";
            // ElementsAre also checks the order: the prize is counted up first, the trophies after
            // it.
            EXPECT_THAT(settled.countUp, ElementsAre(reward, Reward(EloReward{trophies, car})));
        }
    }
}

TEST_F(RaceSettlementTest, StatisticsCountThePositionAndTheBestLapOnlyImproves) {
    const UniqueId track = Result(1).trackId;
    profile->Change([&](PlayerLedger player) {
        // Emptied statistics make the counts below exact, and the lap of 40.0 is the one to beat.
        // The first race's 39.25 replaces it, and the second race's 44.0 must not.
        player.record.stats.carsStats.clear();
        player.record.stats.winStreak = {};
        RaceSettlementRules::RecordBestLap(player.record, track, 40.0f);
    });

    Settle(Result(1));
    Settle(Result(1, {45.0f, 44.0f}));
    EXPECT_EQ(profile->winStreak.current, 2);
    EXPECT_FLOAT_EQ(profile->GetBestTime(track), 39.25f);

    // Without laps there is no best lap to report, but the race still counts: third place ends the
    // streak, while its maximum stays at 2.
    const RaceSettlement last = Settle(Result(3, {}));
    EXPECT_EQ(last.bestLap, std::nullopt);
    EXPECT_EQ(profile->winStreak.current, 0);
    EXPECT_EQ(profile->winStreak.max, 2);
    // The index is the position less one: two wins, no second place and one third give 2, 0, 1.
    // The list grows only as far as the worst position so far.
    EXPECT_THAT(profile->carsStats.at(car).racePosCount, ElementsAre(2, 0, 1));
    EXPECT_FLOAT_EQ(profile->carsStats.at(car).maxSpeed, 31.0f);
    ASSERT_EQ(profile->recentMatches.size(), 3u);
    EXPECT_EQ(profile->recentMatches.front().position, 3);

    // With these there have been 23 races, more than the list of recent matches keeps. Ninth place
    // lies past the eight counters, which must not grow for it.
    for (int race = 0; race < 20; ++race) Settle(Result(9));
    EXPECT_EQ(profile->recentMatches.size(), RaceSettlementRules::RecentMatchLimit);
    EXPECT_EQ(profile->carsStats.at(car).racePosCount.size(), 8u);
}

TEST_F(RaceSettlementTest, TheTutorialsFirstRaceIsAWinThatStartsTheStreak) {
    profile->Change([&](PlayerLedger player) {
        player.record.stats.carsStats.clear();
        player.record.stats.winStreak = {};
        player.record.ftue.completedSteps.clear();  // a player who has not raced yet
        // No result is settled here: paying the step by itself has to count a first place for the
        // active car.
        ProgressRules::PayTutorialStep(player, ProgressRules::FirstRaceStep, {});
    });
    EXPECT_THAT(profile->carsStats.at(car).racePosCount, ElementsAre(1));
    EXPECT_EQ(profile->winStreak.max, 1);

    // A real win then carries the streak on to 2 instead of starting it again at 1.
    Settle(Result(1));
    EXPECT_EQ(profile->winStreak.current, 2);
    EXPECT_EQ(profile->winStreak.max, 2);
}

TEST_F(RaceSettlementTest, APositionBeyondTheTablePaysOnlyItsTrophies) {
    // Place 12 has no row in either table: the trophies fall back to the last row, and there is no
    // prize to fall back to.
    const RaceSettlement settled = Settle(Result(12));
    EXPECT_EQ(settled.trophies, tour->config->trophiesPerPlacement.back());
    EXPECT_EQ(settled.prize, std::nullopt);
    EXPECT_THAT(settled.countUp, ElementsAre(Reward(EloReward{settled.trophies, car})));
}

/// Home counts the trophies up as they changed the record: a loss takes a car no lower than none.
TEST_F(RaceSettlementTest, ALossCountsUpOnlyTheTrophiesThatTheCarHad) {
    tour = database->Tours()[size_t{1}];  // the first tour takes none
    const int last = database->GetGameData().Mode(GameMode::Versus).maxPlayers;
    const int lost = MatchRewardCalculator::CalculateTrophiesWon(last, *tour);
    // The loss must be greater than the single trophy staged below, or the capped and the full
    // loss would look the same. With a loss of 5, the podium shows -5, the car goes from 1 to 0,
    // and home counts -1.
    ASSERT_LT(lost, -1);
    StageTrophies(*profile, car, 1 - profile->GetActiveCarTrophies());
    const RaceSettlement settled = Settle(Result(last));
    EXPECT_EQ(settled.trophies, lost) << "as the podium shows it";
    EXPECT_EQ(profile->GetActiveCarTrophies(), 0);
    EXPECT_THAT(settled.countUp, testing::Contains(Reward(EloReward{-1, car})));
}

TEST_F(RaceSettlementTest, OnlyALapOfOnesOwnFromASeatOfTheRaceIsPaid) {
    const int seats = database->GetGameData().Mode(GameMode::Versus).maxPlayers;
    // The last seat still counts, and one lap is enough. The cases below step just outside: no
    // lap, position 0, and one seat too many.
    EXPECT_TRUE(RaceSettlementRules::IsPaid(Result(seats, {52.0f}), *database));
    EXPECT_FALSE(RaceSettlementRules::IsPaid(Result(1, {}), *database)) << "the car never went round";
    EXPECT_FALSE(RaceSettlementRules::IsPaid(Result(0), *database));
    EXPECT_FALSE(RaceSettlementRules::IsPaid(Result(seats + 1), *database));
}

TEST_F(RaceSettlementTest, ARaceOutcomeSettlesOnlyWhoStayedToTheEndOfAFinishedRace) {
    RaceOutcome outcome{
        .racers = {{.clientId = 11,
                    .position = 2,
                    .lapTimes = {41.5f, 0.0f, -3.0f, std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()},
                    .maxSpeed = 30.0f},
                   {.clientId = 12, .position = 1, .lapTimes = {40.0f, 39.0f}, .left = true}}};
    // The result passed in supplies the match, tour, track and car, while position, laps and speed
    // come from the racer's entry. Of the five laps only 41.5 is a positive finite time, so zero,
    // negative, infinite and NaN entries are dropped.
    const std::optional<RaceResult> mine = RaceSettlementRules::ResultOf(outcome, 11, Result(0));
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->position, 2);
    EXPECT_THAT(mine->lapTimes, ElementsAre(41.5f));
    EXPECT_EQ(mine->maxSpeed, 30.0f);
    EXPECT_EQ(mine->carId, car);
    // Racer 12 left early, even though in first place with two good laps, and 13 is not among the
    // racers. Once the race is aborted, 11 gets no result either.
    EXPECT_FALSE(RaceSettlementRules::ResultOf(outcome, 12, Result(0)));
    EXPECT_FALSE(RaceSettlementRules::ResultOf(outcome, 13, Result(0)));
    outcome.aborted = true;
    EXPECT_FALSE(RaceSettlementRules::ResultOf(outcome, 11, Result(0)));
}

TEST_F(RaceSettlementTest, TrophiesThatCrossATourLineCountAsAPromotionOrADemotion) {
    const auto next = tour->NextTour();
    ASSERT_TRUE(next);
    const int gap = next->config->minTrophiesToEnter - profile->GetActiveCarTrophies();
    EXPECT_EQ(Settle(Result(9)).tourChange, 0);
    // The gap was measured before the ninth-place race, so this leaves the car one trophy short
    // only if that race changed nothing. With the line at 100 and the car at 0 it grants 99, and
    // the win's trophies cross it.
    profile->Change([&](PlayerLedger player) { player.ApplyReward(EloReward{gap - 1, car}); });
    EXPECT_EQ(Settle(Result(1)).tourChange, 1);
}

TEST_F(RaceSettlementTest, TheFeeEmptiesTheTankOfTheCarThatRaced) {
    const auto active = profile->ActiveCar();
    ASSERT_FALSE(active->NeedsRefuelling());
    // The limit of 50 ends the loop if the fee should ever stop draining the tank, so the test
    // then fails instead of hanging.
    for (int race = 0; race < 50 && !active->NeedsRefuelling(); ++race)
        profile->Change([&](PlayerLedger player) {
            RaceSettlementRules::ChargeRaceFee(player, car, *tour, SystemUtcNow());
        });
    EXPECT_TRUE(active->NeedsRefuelling());
    const std::string drained = ToJsonText(profile->Record());
    profile->Change([&](PlayerLedger player) {
        RaceSettlementRules::ChargeRaceFee(player, UniqueId::Generate(), *tour, SystemUtcNow());
    });
    EXPECT_EQ(ToJsonText(profile->Record()), drained) << "a car of nobody's pays no fee";
}

TEST_F(RaceSettlementTest, TheFeeIsTakenAsOfTheMomentTheMatchWasMadeWhicheverSideTakesItAndWhen) {
    // RFC 4122's own time-based example, read past its version: 1998-02-04 22:13:53.1511824 UTC.
    EXPECT_EQ(RaceSettlementRules::JoinedAt(UniqueId::Parse("6ba7b810-9dad-11d1-80b4-00c04fd430c8")),
              DateTime(1998, 2, 4, 22, 13, 53) + TimeSpan::FromTicks(1511824));
    const DateTime start = TestDate::Start;
    // The moment is written into the id itself, so both sides can read the same time from it
    // without comparing clocks.
    const UniqueId match = UniqueId::GenerateSequential(start);
    EXPECT_EQ(RaceSettlementRules::JoinedAt(match), start) << "the moment of the clock that made the match";
    // Two copies of a full tank, which take the fee and give it back by clocks seconds apart.
    std::vector<std::string> charged;
    std::vector<std::string> givenBack;
    for (const double later : {0.0, 7.0}) {
        // The source refers to the loop's own variable, so it must not be used after the loop; the
        // system clock is put back below for that reason.
        Service<WallClock>().SetSource([&] { return start.AddSeconds(later); });
        const auto copy = MakeProfile();
        copy->Change([&](PlayerLedger player) {
            const auto item = player.Car(car);
            item->FulfillService();
            // The refilled car goes back into the ledger before the fee is charged, so both copies
            // start from a full tank.
            player.Store(*item);
            RaceSettlementRules::ChargeRaceFee(player, car, *tour, RaceSettlementRules::JoinedAt(match));
        });
        charged.push_back(ToJsonText(copy->Record()));
        copy->Change([&](PlayerLedger player) {
            RaceSettlementRules::GiveBackRaceFee(player, car, *tour, RaceSettlementRules::JoinedAt(match));
        });
        EXPECT_FALSE(copy->ActiveCar()->maxServiceTime) << "full again, and keeping no time";
        givenBack.push_back(ToJsonText(copy->Record()));
    }
    Service<WallClock>().SetSource(SystemUtcNow);
    EXPECT_EQ(charged[0], charged[1]);
    EXPECT_EQ(givenBack[0], givenBack[1]);
}

TEST_F(RaceSettlementTest, ARaceEndsByTheRaceServersStampHeldToTheHourAfterItsMatchWasMade) {
    const UniqueId match = UniqueId::Parse("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    const DateTime made = RaceSettlementRules::JoinedAt(match);
    // An accepted end lies between the making of the match and this moment, both included; a stamp
    // outside is moved to the nearer bound. The last case has a random id that carries no time, so
    // its stamp is taken as it is.
    const DateTime last = made + RaceSettlementRules::LongestRace;
    const struct {
        UniqueId matchId;
        DateTime stamped;
        DateTime taken;
    } cases[] = {
        {match, made.AddMinutes(3), made.AddMinutes(3)},
        {match, made.AddMinutes(-3), made},  // a race server's clock behind the backend's
        {match, last.AddMinutes(1), last},   // or far ahead of it
        {UniqueId::Parse("f47ac10b-58cc-4372-a567-0e02b2c3d479"), made.AddMinutes(-3), made.AddMinutes(-3)},
    };
    for (const auto& [matchId, stamped, taken] : cases) {
        RaceResult result = Result(1);
        result.matchId = matchId;
        result.endedAt = stamped;
        EXPECT_EQ(RaceSettlementRules::EndedAt(result), taken) << stamped.ToUnixMilliseconds();
    }
}

TEST_F(RaceSettlementTest, AProfileIsItsRecordAndOneSettledReadsBackTheSameFromIt) {
    const ProfileResponse reply = OfflineProfileReply();
    const ProfileRecord& record = reply.profile;
    EXPECT_EQ(ToJsonText(MakeProfile(reply)->Record()), ToJsonText(record));

    const RaceSettlement settled = Settle(Result(4));
    // The second profile is built from the first one's record alone, so anything that settling
    // kept outside the record would be lost here and show as a difference.
    const auto reread = MakeProfile({.profile = {profile->Record()}});
    EXPECT_EQ(reread->RaceCount(), profile->RaceCount());
    EXPECT_EQ(reread->SoftCurrency(), profile->SoftCurrency());
    EXPECT_EQ(reread->GetActiveCarTrophies(), profile->GetActiveCarTrophies());
    EXPECT_EQ(reread->piggyBank.Data()->fillPoints, profile->piggyBank.Data()->fillPoints);
    EXPECT_EQ(reread->recentMatches.front().trophies, settled.trophies);
}

}  // namespace
}  // namespace velkor
