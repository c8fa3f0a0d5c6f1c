#include "backend/matchmaking/match_service.h"

#include <chrono>

#include "data/config_database.h"
#include "engine/core/wall_clock.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/time.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/race_settlement.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/match_response.h"
#include "protos/charge_match_fee.pb.h"
#include "protos/create_match.pb.h"
#include "protos/end_match.pb.h"
#include "race/match/race_outcome.h"
#include "server/simulation/headless_racer.h"
#include "tests/backend/backend_test_base.h"
#include "tests/backend/stand_in_race_server.h"
#include "tests/engine/core/test_date.h"

namespace velkor {
namespace {

/// The backend with matchmaking, in a cluster whose one race server is the test: it takes every match and
/// reports on it as a race server would. The world's clock reads the test's date from before the player is
/// made.
struct MatchServiceTest : TestDate, NewPlayerTest {
    // TestDate comes first among the bases, so now already exists when NewPlayerTest is built with
    // a clock that reads it. With the bases swapped, the clock would read a member that is not yet
    // constructed.
    MatchServiceTest() : NewPlayerTest([this] { return now; }) {
        race.StartMatches(Server());
        link.client->OnRoute(std::string(Matchmaking::MatchFoundRoute), [this](const std::string& text) {
            found.push_back(FromJsonText<MatchResponse>(text));
        });
    }
    // The clock is a shared service that would outlive this fixture, so it goes back to system
    // time here, while the now it has been reading still exists.
    ~MatchServiceTest() override { Service<WallClock>().SetSource(SystemUtcNow); }

    // Reports the player as the one racer of found[race]. The parameter race is an index into
    // found and hides the member of the same name; at() throws when that match has not been found
    // yet. Of the three laps, 37.25 is the best that may count.
    protos::EndMatchRequest Result(int position, size_t race = 0) const {
        const MatchResponse& match = found.at(race);
        protos::EndMatchRequest result;
        result.set_matchid(match.matchId);
        result.set_trackid(match.trackId.ToString());
        result.set_tourid(match.tourId.ToString());
        protos::MatchEndProfile& own = *result.add_players();
        own.set_playerid(PublicId().ToString());
        own.set_position(position);
        own.add_laptimes(38.5f);
        own.add_laptimes(37.25f);
        own.add_laptimes(-1.0f);  // no car drives that: a server's word is checked too
        own.set_maxspeed(TopSpeed);
        return result;
    }

    static constexpr float TopSpeed = 41.5f;  ///< m/s
    StandInRaceServer race{*this};
    std::vector<MatchResponse> found;
};

TEST_F(MatchServiceTest, ARaceIsFoundChargedAndPaidOnceIntoTheStoredPlayer) {
    // A half full piggy bank, so that the race's points show whichever way they go.
    const auto catalogue = ConfigDatabase::BuiltIn();
    // This refers into the catalogue, so the catalogue pointer has to be held for as long as piggy
    // is used.
    const PiggyBankConfig& piggy = catalogue->GetPiggyBankData().piggyBankConfigs;
    {
        const auto player = Server().FindPlayer(PublicId());
        PiggyBank bank(player->record.profile.piggyBank);
        // AddPoints is given trophies, not points, hence the division. A tier of 1000 points at 5
        // per trophy gives 1000 / 2 / 5 = 100 trophies, which is 500 points. The max keeps a rate
        // of zero from dividing by zero.
        bank.AddPoints(piggy.data[0].maxPoints / 2 / std::max(1, piggy.data[0].pointsPerTrophies), piggy);
        Server().Changed(*player);
    }
    // The search has to wait until the backend knows the race server, since the match is to be
    // created there.
    ASSERT_TRUE(RunUntilInRealTime([&] { return race.Known(); }));
    EXPECT_EQ(link.Call("metagame.matchmakingHandler.findMatch", Json::Object({{"Mode", "Versus"}})).Code(),
              "ok");
    EXPECT_EQ(link.Call("metagame.matchmakingHandler.findMatch", Json::Object({{"Mode", "Drift"}})).Code(),
              "400");
    // A second search by a player who is already searching is accepted too. Together with the
    // refused mode before it, it must still lead to a single match.
    EXPECT_EQ(link.Call("metagame.matchmakingHandler.findMatch", Json::Object({{"Mode", "Versus"}})).Code(),
              "ok");
    ASSERT_TRUE(RunUntilInRealTime([&] { return !found.empty(); }));
    // Gives a second match, if the repeated search had caused one, half a second to turn up before
    // the pushes are counted.
    Run(0.5);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].host, "box");
    EXPECT_EQ(found[0].port, 7777);
    ASSERT_EQ(race.Created().size(), 1u);
    EXPECT_EQ(race.Created()[0].matchid(), found[0].matchId);

    // Builds a new profile from the stored record at each call, so before stays as it was while
    // later calls show what the backend has changed.
    const auto read = [&] { return std::make_shared<PrivateProfile>(Stored(PublicId()).profile, catalogue); };
    const auto before = read();
    protos::ChargeMatchFeeRequest fee;
    fee.set_tourid(found[0].tourId.ToString());
    fee.set_matchid(found[0].matchId);
    auto& racer = *fee.add_players();
    racer.set_publicid(PublicId().ToString());
    racer.set_carid(before->activeCarId.ToString());
    EXPECT_TRUE(race.Tell("chargeTourMatchmakingFee", fee));
    EXPECT_LT(read()->ActiveCar()->CurrentService(), before->ActiveCar()->CurrentService());

    const int position = 5;
    const TourData& tour = *catalogue->Tours()[found[0].tourId];
    EXPECT_TRUE(race.Tell("processMatchEnded", Result(position)));
    const auto paid = read();
    const int trophies = MatchRewardCalculator::CalculateTrophiesWon(position, tour);
    // Trophies won can be negative for a poor position, and the car's total stops at zero: 3
    // trophies and a result of -5 leave 0, not -2.
    EXPECT_EQ(paid->GetActiveCarTrophies(), std::max(0, before->GetActiveCarTrophies() + trophies));
    // std::get throws if the reward is of another kind, so the position chosen for this test has
    // to be one that pays currency rather than a chest.
    EXPECT_EQ(paid->SoftCurrency(),
              before->SoftCurrency() +
                  std::get<CurrencyReward>(*MatchRewardCalculator::GetReward(position, tour)).amount);
    EXPECT_EQ(paid->RaceCount(), before->RaceCount() + 1);
    // The pointer is null for a car without statistics, which then starts from an empty list.
    // Index 0 counts wins, and the list grows just far enough to hold the position: {2, 1} after a
    // fifth place becomes {2, 1, 0, 0, 1}.
    const auto* raced = FindValue(before->carsStats, before->activeCarId);
    std::vector<int> positions = raced ? raced->racePosCount : std::vector<int>{};
    positions.resize(std::max<size_t>(positions.size(), position));
    ++positions[position - 1];
    EXPECT_EQ(paid->carsStats.at(paid->activeCarId).racePosCount, positions);
    // The lap of -1 would be the smallest number of the three, so this also shows that it was
    // dropped before the best was chosen.
    EXPECT_FLOAT_EQ(paid->GetBestTime(found[0].trackId), 37.25f);
    const PiggyBank::PiggyBankInfo& bankBefore = before->piggyBank.Data().value();
    const auto& tier = piggy.data.at(static_cast<size_t>(bankBefore.tier));
    // In an empty bank the clamp below would hide a loss of points, as both sides would be 0.
    ASSERT_GT(bankBefore.fillPoints, 0);
    EXPECT_EQ(paid->piggyBank.Data().value().fillPoints,
              std::clamp(bankBefore.fillPoints + trophies * tier.pointsPerTrophies, 0, tier.maxPoints));
    // Three laps were reported but the board gets one entry, the best valid lap.
    const auto board = Store().TopLaps(found[0].trackId, {}, 100);
    ASSERT_EQ(board.size(), 1u) << "the lap reaches the track's board";
    EXPECT_FLOAT_EQ(board[0].seconds, 37.25f);
    EXPECT_EQ(board[0].carId, before->activeCarId);
    EXPECT_TRUE(Stored(PublicId()).matchCars.empty());

    // The same match again pays nothing.
    const std::string stored = StoredText(PublicId());
    // The repeat claims a win instead of fifth place, so a second payment would differ from the
    // first, and the whole stored text is compared to catch a change in any field.
    EXPECT_TRUE(race.Tell("processMatchEnded", Result(1)));
    EXPECT_EQ(StoredText(PublicId()), stored);
}

/// How far the race server's clock is from the backend's, whose stamp of the race's end the game and the
/// backend both hear.
struct RaceServerClock {
    const char* name;
    // Added to the backend's time to give the race server's, so a positive value is a clock that
    // runs ahead. At 12:00:00 with three minutes, a race that ended 1.5 seconds ago is stamped
    // 12:02:58.5.
    TimeSpan off;
};

/// The tank refills by the clock, which moves on between the backend's step and the game's, as it does
/// between two machines.
struct RaceClockTest : MatchServiceTest, testing::WithParamInterface<RaceServerClock> {};

// The returned names become part of the test names, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, RaceClockTest,
                         testing::Values(RaceServerClock{"InStep", TimeSpan::Zero},
                                         RaceServerClock{"MinutesAhead", TimeSpan::FromMinutes(3)},
                                         RaceServerClock{"HoursBehind", -TimeSpan::FromHours(2)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two copies of one player go through the same races: the backend's, moved by the race server's
// messages, and the game's, moved by PlayerActions some seconds later. After the fee and again
// after the prize the two are compared.
TEST_P(RaceClockTest, TheGamesCopyOfARaceItsFeeAndItsPrizeIsTheStoredRecord) {
    const auto catalogue = ConfigDatabase::BuiltIn();
    // A piggy bank that the first race fills.
    const PiggyBankConfig& piggy = catalogue->GetPiggyBankData().piggyBankConfigs;
    {
        const auto player = Server().FindPlayer(PublicId());
        PiggyBank bank(player->record.profile.piggyBank);
        const auto& tier = piggy.data.at(0);
        // Fills the bank to just under its limit. With 1000 points at 10 per trophy, 999 / 10 = 99
        // trophies make 990 points, so the bank is not full yet and a few trophies more will fill
        // it.
        bank.AddPoints((tier.maxPoints - 1) / std::max(1, tier.pointsPerTrophies), piggy);
        Server().Changed(*player);
        Step();
    }
    // The game's copy comes from the login reply, so it is taken after the bank was filled; taken
    // earlier, the two copies would differ before the first race.
    const auto local = std::make_shared<PrivateProfile>(
        FromJson<ProfileResponse>(link.Authenticate(Token())).profile, catalogue);
    ASSERT_FALSE(local->piggyBank.Data().value().scheduledResetDate);
    // The race server, not the game, tells the backend of a race.
    const auto actions = std::make_shared<PlayerActions>(local, nullptr, catalogue);
    ASSERT_TRUE(RunUntilInRealTime([&] { return race.Known(); }));

    // A win, which pays a chest, fills the bank and sets the car's top speed; then a second place.
    for (const int position : {1, 2}) {
        SCOPED_TRACE(position);
        // The number of matches found so far is also the index of the next one: 0 in the first
        // round, 1 in the second.
        const size_t at = found.size();
        ASSERT_EQ(
            link.Call("metagame.matchmakingHandler.findMatch", Json::Object({{"Mode", "Versus"}})).Code(),
            "ok");
        ASSERT_TRUE(RunUntilInRealTime([&] { return found.size() > at; }));
        const MatchResponse& match = found[at];

        protos::ChargeMatchFeeRequest fee;
        fee.set_tourid(match.tourId.ToString());
        fee.set_matchid(match.matchId);
        auto& racer = *fee.add_players();
        racer.set_publicid(PublicId().ToString());
        racer.set_carid(local->activeCarId.ToString());
        ASSERT_TRUE(race.Tell("chargeTourMatchmakingFee", fee));
        // Five seconds in which the tank could refill pass between the backend's charge and the
        // game's, and the comparison below has to hold all the same.
        now = now.AddSeconds(5);
        actions->ChargeRaceFee(UniqueId::Parse(match.matchId), local->activeCarId,
                               *catalogue->Tours()[match.tourId]);
        Step();
        ExpectRecordAgrees(*local, Stored(PublicId()));

        // The race ended a moment ago by the race server's clock, which its racers and the backend hear.
        const DateTime ended =
            DateTime::UnixEpoch +
            TimeSpan::FromMilliseconds(static_cast<double>(
                (now - TimeSpan::FromMilliseconds(1500) + GetParam().off).ToUnixMilliseconds()));
        protos::EndMatchRequest report = Result(position, at);
        // The end time was put through whole milliseconds above because that is what this field
        // carries. The backend and the game's outcome therefore work from exactly the same
        // instant.
        report.set_endedatutcmilliseconds(ended.ToUnixMilliseconds());
        ASSERT_TRUE(race.Tell("processMatchEnded", report));
        now += TimeSpan::FromSeconds(4);
        // The race ends before the game's eyes as its server stamped it.
        constexpr ClientId Seat = 2;
        // The outcome leaves out the lap of -1 that the report contains, so the copies agree only
        // if the backend drops it. The racer's clientId must equal the Seat passed to SettleRace,
        // which picks out the player's own result.
        const RaceOutcome outcome{.endedAt = ended,
                                  .racers = {{.clientId = Seat,
                                              .position = position,
                                              .lapTimes = {38.5f, 37.25f},
                                              .finished = true,
                                              .maxSpeed = TopSpeed}}};
        const std::optional<RaceSettlement> paid =
            actions->SettleRace(outcome, Seat,
                                {.matchId = UniqueId::Parse(match.matchId),
                                 .tourId = match.tourId,
                                 .trackId = match.trackId,
                                 .carId = local->activeCarId});
        ASSERT_TRUE(paid);
        const RaceSettlement& settled = *paid;
        EXPECT_FALSE(settled.countUp.empty()) << "what home counts up, granted already";
        Step();
        ExpectRecordAgrees(*local, Stored(PublicId()));
        if (position == 1) {
            EXPECT_TRUE(settled.chestId);
            EXPECT_FALSE(local->Record().pendingChests.empty());
            EXPECT_TRUE(local->piggyBank.Data().value().scheduledResetDate) << "the bank is full";
            EXPECT_FLOAT_EQ(local->carsStats.at(local->activeCarId).maxSpeed, TopSpeed);
        }
    }
}

/// The race server dies mid-race, after every racer is in and has paid: while the backend runs, or while it
/// is down, so that it learns of it only from what it stored.
struct LostRaceTest : MatchServiceTest, testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(, LostRaceTest, testing::Bool(), [](const auto& info) {
    return info.param ? "WhileTheBackendIsDown" : "WhileItRuns";
});

TEST_P(LostRaceTest, ARaceWhoseServerHasGoneIsSettledAsNotRunWithItsFeeBackOnce) {
    const auto catalogue = ConfigDatabase::BuiltIn();
    // Reads the tank from the stored record at each call, so the same lambda gives the level
    // before the fee, after it and after the refund.
    const auto service = [&] {
        return PrivateProfile(Stored(PublicId()).profile, catalogue).ActiveCar()->CurrentService();
    };
    ASSERT_TRUE(RunUntilInRealTime([&] { return race.Known(); }));
    ASSERT_EQ(link.Call("metagame.matchmakingHandler.findMatch", Json::Object({{"Mode", "Versus"}})).Code(),
              "ok");
    ASSERT_TRUE(RunUntilInRealTime([&] { return !found.empty(); }));
    ASSERT_EQ(found[0].code, MatchResponse::Found);
    const float full = service();
    protos::ChargeMatchFeeRequest fee;
    fee.set_tourid(found[0].tourId.ToString());
    fee.set_matchid(found[0].matchId);
    // No car is named in this request, and the fee must still come off the car the player entered
    // with.
    fee.add_players()->set_publicid(PublicId().ToString());
    ASSERT_TRUE(race.Tell("chargeTourMatchmakingFee", fee));
    // The drop must be far larger than the 0.01 allowed when the refund is checked below;
    // otherwise a fee that was never given back could pass that check.
    ASSERT_LT(service(), full - 0.5f);
    ASSERT_EQ(Stored(PublicId()).matchCars.size(), 1u);

    // The player who hears of it is on a connection of the backend that runs when the server goes.
    std::optional<LinkCaller> player;
    if (GetParam()) {
        // The order makes the loss visible through storage alone: matchmaking stops, the backend
        // restarts, and the race server ends before matchmaking starts again. The player
        // reconnects and listens before that start, so the push about the lost race cannot arrive
        // unheard.
        race.StopMatches();
        Restart();
        race.Terminate();
        player.emplace(Connect());
        player->Authenticate(Token());
        player->client->OnRoute(std::string(Matchmaking::MatchFoundRoute), [this](const std::string& text) {
            found.push_back(FromJsonText<MatchResponse>(text));
        });
        race.StartMatches(Server());
    } else {
        race.Terminate();
    }
    // The first entry is the match that was found, the second the news that it failed.
    ASSERT_TRUE(RunUntilInRealTime([&] { return found.size() == 2; }));
    EXPECT_EQ(found[1].code, MatchResponse::Failed);
    EXPECT_EQ(found[1].msg, Matchmaking::ServerGone);
    const PlayerRecord settled = Stored(PublicId());
    EXPECT_TRUE(settled.matchCars.empty());
    EXPECT_TRUE(settled.matchFees.empty());
    EXPECT_NEAR(service(), full, 0.01f) << "the fee is back";
    EXPECT_TRUE(Store().Races().empty());

    // Once: the race is settled for good, whatever comes after.
    const std::string text = StoredText(PublicId());
    // Keeps the world running while real time passes, which a plain sleep would not. The condition
    // is merely the clock, so the result is of no interest.
    const auto wait = [&](double seconds) {
        const double until = Time::RealNow() + seconds;
        RunUntilInRealTime([&] { return Time::RealNow() > until; });
    };
    wait(0.7);
    race.StopMatches();
    Restart();
    race.StartMatches(Server());
    wait(0.7);
    EXPECT_EQ(StoredText(PublicId()), text);
    EXPECT_EQ(found.size(), 2u);
}

/// The backend alone: it races on a race server of its own.
struct LocalRacesTest : NewPlayerTest {
    LocalRacesTest() {
        link.client->OnRoute(std::string(Matchmaking::MatchFoundRoute), [this](const std::string& text) {
            found.push_back(FromJsonText<MatchResponse>(text));
        });
    }

    // Optional, so that a test can destroy the service in the middle of a race. The port is given
    // as 0 and the real one is read from the match found; the short search window keeps the wait
    // for a match brief.
    std::optional<MatchService> matches{
        std::in_place, Server(),
        MatchService::Settings{
            .localRacePort = 0,
            .matchmaking = MatchmakingData{.searchWindowSeconds = 0.1, .raceServerHost = "127.0.0.1"}}};
    // Drives the service from the world's input phase. The check is needed once a test has reset
    // matches, and being declared after it, the subscription ends before the service is destroyed.
    Subscription updating = world.On(Phase::Input).Subscribe([this] {
        if (matches) matches->Update(Time::RealNow());
    });
    std::vector<MatchResponse> found;
};

TEST_F(LocalRacesTest, APlayerJoinsTheRaceFoundOnTheBackendsOwnRaceServer) {
    ASSERT_TRUE(RunUntilInRealTime([&] { return !matches->RaceServers().RaceServers().empty(); }));
    EXPECT_EQ(link.Call("metagame.matchmakingHandler.findMatch", Json::Object({{"Mode", "Versus"}})).Code(),
              "ok");
    ASSERT_TRUE(RunUntilInRealTime([&] { return !found.empty(); }));
    const MatchResponse& match = found[0];
    ASSERT_EQ(match.code, MatchResponse::Found);
    EXPECT_GT(match.port, 0);

    HeadlessRacer racer(ConfigDatabase::BuiltIn());
    racer.Join({UniqueId::Parse(match.matchId), PublicId(), match.host, match.port, match.trackId,
                match.tourId, match.matchProfiles});
    // The racer has a world of its own, which advances only because this condition ticks it. A
    // refusal ends the wait too, so a failed join shows its code below instead of running into the
    // time limit.
    EXPECT_TRUE(RunUntilInRealTime([&] {
        racer.GetWorld().Tick(frameSeconds);
        return racer.Refusal() != 0 || (racer.Race() && racer.Race()->LocalClientId() != 0);
    }));
    EXPECT_EQ(racer.Refusal(), 0);

    // It stops with its race under way.
    matches.reset();
}

TEST_F(LocalRacesTest, ARaceDrivenToItsEndOnTheBackendsOwnRaceServerIsPaidIntoTheStoredPlayer) {
    ASSERT_TRUE(RunUntilInRealTime([&] { return !matches->RaceServers().RaceServers().empty(); }));
    const auto catalogue = ConfigDatabase::BuiltIn();
    const auto read = [&] { return std::make_shared<PrivateProfile>(Stored(PublicId()).profile, catalogue); };
    const int races = read()->RaceCount();
    EXPECT_EQ(link.Call("metagame.matchmakingHandler.findMatch", Json::Object({{"Mode", "Versus"}})).Code(),
              "ok");
    ASSERT_TRUE(RunUntilInRealTime([&] { return !found.empty(); }));
    const MatchResponse& match = found[0];

    // A bot drives the racer's car from the start to the line, over the loopback network.
    HeadlessRacer racer(catalogue);
    racer.Join({UniqueId::Parse(match.matchId), PublicId(), match.host, match.port, match.trackId,
                match.tourId, match.matchProfiles});
    // The racer's clock keeps to the server's: inputs sent faster than time passes are refused.
    auto last = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntilInRealTime(
        [&] {
            const auto now = std::chrono::steady_clock::now();
            // Ticks by the real time since the last turn: exchange hands back the old moment and
            // stores the new one. Turns at 10.000 and 10.016 seconds give a tick of 0.016.
            racer.GetWorld().Tick(std::chrono::duration<double>(now - std::exchange(last, now)).count());
            // The racer may have its result before the backend has stored the prize, so the wait
            // also lasts until the match's car is gone from the record.
            return racer.Refusal() != 0 || (racer.Result() && Stored(PublicId()).matchCars.empty());
        },
        600.0));
    // This comes before the result is read, because a refusal also ends the wait and may leave no
    // result to dereference.
    ASSERT_EQ(racer.Refusal(), 0);
    const RaceState& result = *racer.Result();
    const ClientId own = racer.Race()->LocalClientId();
    ASSERT_EQ(result.currentState, RaceState::State::Finished);
    ASSERT_FALSE(result.EndLapTimesOf(own).empty());

    const auto paid = read();
    EXPECT_EQ(paid->RaceCount(), races + 1);
    ASSERT_FALSE(paid->recentMatches.empty());
    // The latest race stands first in the list. Its stored position is held against the rank the
    // racer itself saw in the final race state.
    EXPECT_EQ(paid->recentMatches[0].position, result.FindCar(own)->rank);
    EXPECT_FALSE(paid->recentMatches[0].lapTimesSeconds.empty());
}

}  // namespace
}  // namespace velkor
