/*
 * Runs Matchmaking and RaceReports against a backend and race servers that live in memory. A
 * search goes in through FindMatch, Update moves it on by the test's own now, a fake race server
 * takes or refuses the match, and the answer lands in the backend's lists of pushes. Fees and
 * results then go through RaceReports, which finds the race by way of the fixture and changes the
 * same stored players. Race servers may answer from another thread, so tests either update until a
 * push arrives or have the servers answer at once.
 */
#include "backend/matchmaking/matchmaking.h"

#include <map>
#include <ranges>
#include <set>
#include <thread>

#include <fmt/format.h>

#include "data/config_database.h"
#include "engine/core/wall_clock.h"
#include "engine/io/json_mapping.h"
#include "metagame/economy/race_settlement.h"
#include "metagame/replies/match_response.h"
#include "metagame/replies/profile_response.h"
#include "protos/charge_match_fee.pb.h"
#include "protos/create_match.pb.h"
#include "protos/end_match.pb.h"
#include "tests/engine/core/test_date.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/metagame/offline_player.h"

namespace velkor {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Field;

/// Stored players, and what the backend was asked to send.
struct FakeBackend final : IMatchBackend {
    struct Stored {
        ProfileRecord record;
        // The car the player entered each match with, under the match's id as text. An entry means
        // the match is still to be settled for this player; settling or calling off the race
        // removes it.
        OrderedMap<std::string, UniqueId> matchCars;
        // Also under the match's id, and emptied together with matchCars once the race is settled
        // or called off.
        OrderedMap<std::string, UniqueId> matchFees;

        /// The game's profile of the record as it is now, to read.
        std::shared_ptr<const PrivateProfile> Profile() const {
            return std::make_shared<PrivateProfile>(record, ConfigDatabase::BuiltIn());
        }
        /// The whole record, to tell whether anything changed.
        std::string Text() const { return ToJsonText(record); }
    };

    // The result says whether the player exists, not whether the change was kept. A failing commit
    // still runs the change and returns true; the loss shows in the untouched record and in the
    // false that AfterCommit passes on.
    bool Change(UniqueId publicId, const std::function<void(Player)>& change) override {
        const auto found = players.find(publicId);
        if (found == players.end()) return false;
        if (failCommits) {
            // What a commit that fails leaves: the player as it was.
            Stored copy = found->second;
            // The callback works on the copy exactly as it would on the real player, and the copy
            // is dropped on return.
            change({{copy.record, *ConfigDatabase::BuiltIn()}, copy.matchCars, copy.matchFees});
            return true;
        }
        Stored& stored = found->second;
        change({{stored.record, *ConfigDatabase::BuiltIn()}, stored.matchCars, stored.matchFees});
        return true;
    }
    // Goes through Change, so an unknown player gives false here as well and the callback does not
    // run.
    bool Read(UniqueId publicId, const std::function<void(const Player&)>& read) override {
        return Change(publicId, [&](Player player) { read(player); });
    }
    // Sends to one session, and is recorded even while commits fail, unlike PushToPlayer. The body
    // is parsed back from its text, so tests see what a game would receive.
    void Push(uint64_t session, std::string route, std::string body) override {
        EXPECT_EQ(route, Matchmaking::MatchFoundRoute);
        pushes.emplace_back(session, FromJsonText<MatchResponse>(body));
    }
    void PushToPlayer(UniqueId publicId, std::string route, std::string body) override {
        // A message to a player counts as part of the commit: when the commit is lost, so is the
        // message. The player therefore hears nothing of a call-off that was not stored.
        if (failCommits) return;
        if (route == RaceReports::RaceFeePushRoute) {
            feePushes.emplace_back(publicId, FromJsonText<RaceFeeResponse>(body));
            return;
        }
        EXPECT_EQ(route, Matchmaking::MatchFoundRoute);
        playerPushes.emplace_back(publicId, FromJsonText<MatchResponse>(body));
    }
    // Kept by match id, so keeping the same race again replaces the earlier entry.
    void KeepRace(const StoredRace& race) override { races[race.matchId] = race; }
    void ForgetRace(UniqueId matchId) override {
        // While commits fail the race stays in the list, as it would in storage, and can be called
        // off again later.
        if (!failCommits) races.erase(matchId);
    }
    std::vector<StoredRace> KeptRaces() override {
        std::vector<StoredRace> kept;
        for (const auto& [id, race] : races) kept.push_back(race);
        return kept;
    }
    // Runs the action before returning, with false when the commit is lost. Fees and results are
    // thereby answered within the call that reports them, which Report relies on.
    void AfterCommit(std::function<void(bool)> action) override { action(!failCommits); }
    void RecordLap(UniqueId, UniqueId, UniqueId, float seconds) override { laps.push_back(seconds); }
    // This is the wall clock service, separate from the fixture's now in seconds that drives
    // searches and waits. A test that needs tank refills to stand still has to set the clock's
    // source, not now.
    DateTime Now() const override { return Service<WallClock>().UtcNow(); }

    std::map<UniqueId, Stored> players;
    std::vector<std::pair<uint64_t, MatchResponse>> pushes;
    std::vector<std::pair<UniqueId, MatchResponse>> playerPushes;
    std::vector<std::pair<UniqueId, RaceFeeResponse>> feePushes;  ///< what became of a player's fee
    std::map<UniqueId, StoredRace> races;                         ///< as a restart finds them
    std::vector<float> laps;                                      ///< recorded for the boards
    bool failCommits = false;  ///< every change is lost, as in a commit that fails
};

/// Race servers that take a match, or refuse it, as the test says.
struct FakeRaceServers final : IRaceServers {
    std::vector<RaceServer> RaceServers() const override { return servers; }
    std::optional<int> CreateMatch(const std::string& serverId,
                                   const protos::CreateMatchRequest& request) override {
        // Matchmaking may call this from another thread while the test reads the count through
        // Asked, so both take the lock.
        std::scoped_lock lock(mutex);
        asked.emplace_back(serverId, request);
        if (std::ranges::count(refusing, serverId) > 0) return std::nullopt;
        // The port tells which request was answered: the first gets 7001. Refused requests count
        // as well, so when race-a refuses and race-b accepts, race-b gives 7002.
        return 7000 + static_cast<int>(asked.size());
    }

    bool AnswersAtOnce() const override { return atOnce; }
    size_t Asked() {
        std::scoped_lock lock(mutex);
        return asked.size();
    }

    std::vector<RaceServer> servers{{"race-a", "box-a"}, {"race-b", "box-b"}};
    std::vector<std::string> refusing;
    bool atOnce = false;  ///< else on a thread of the backend's for each call
    std::mutex mutex;
    std::vector<std::pair<std::string, protos::CreateMatchRequest>> asked;
};

// RaceReports needs to look up races, and Matchmaking needs RaceReports. The fixture breaks that
// circle by standing in between and passing lookups to serving, which a test can point at a second
// Matchmaking to play a restart. Lookups work only once serving is set, after the members before
// it are built.
class MatchmakingTest : public WorldTest, public IRacesUnderWay {
public:
    std::optional<Race> FindRace(UniqueId matchId) const override { return serving->FindRace(matchId); }
    void RaceReported(UniqueId matchId) override { serving->RaceReported(matchId); }

    UniqueId NewPlayer() {
        ProfileResponse reply = OfflineProfileReply();
        // The offline reply is a template shared by the players, so each gets a new id; with equal
        // ids they would overwrite one another in the map.
        reply.profile.publicId = UniqueId::Generate();
        backend.players[reply.profile.publicId] = {reply.profile, {}, {}};
        return reply.profile.publicId;
    }

    /// Updates until the number of pushes has grown to `count`.
    void UpdateUntilPushed(size_t count) {
        // Waits for servers that answer on their own thread, for at most 5000 turns of a
        // millisecond or more. The value of now does not move here, so the caller must first
        // advance it past the search window. One push too many fails as well as one too few.
        for (int turn = 0; backend.pushes.size() < count && turn < 5000; ++turn) {
            matchmaking.Update(now);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(backend.pushes.size(), count);
    }

    /// Updates as often as it takes a race to go through every server that answers at once.
    void UpdateAtOnce() {
        // Ten turns are more than the two listed servers need to be asked one after the other.
        // There is no sleep, so this suits only servers with atOnce set.
        for (int turn = 0; turn < 10; ++turn) matchmaking.Update(now);
    }

    /// The players race on the first server, and the race ends with them in the given positions.
    protos::EndMatchRequest Raced(const std::vector<UniqueId>& players, const MatchResponse& match) {
        // Positions follow the order of the grid, whatever the order of players: the first racer
        // is 1 with a lap of 41 seconds, the second 2 with 42, and so on. The players argument
        // only decides who is reported as a bot.
        protos::EndMatchRequest result;
        result.set_matchid(match.matchId);
        result.set_trackid(match.trackId.ToString());
        result.set_tourid(match.tourId.ToString());
        int position = 0;
        for (const MatchProfile& racer : match.matchProfiles) {
            protos::MatchEndProfile& entry = *result.add_players();
            entry.set_playerid(racer.publicId.ToString());
            // The match pushed to players marks nobody as a bot, so the flag has to be worked out
            // from the list of real players.
            entry.set_isbot(std::ranges::count(players, racer.publicId) == 0);
            entry.set_position(++position);
            entry.add_laptimes(40.0f + static_cast<float>(position));
        }
        return result;
    }

    bool Report(const protos::EndMatchRequest& result) {
        std::optional<bool> answer;
        reports.MatchEnded(result, [&](bool succeeded) { answer = succeeded; });
        // Throws if the report was not answered within the call, so a missing answer fails the
        // test rather than passing for a refusal.
        return answer.value();
    }

    std::shared_ptr<const ConfigDatabase> catalogue = ConfigDatabase::BuiltIn();
    const int seats = catalogue->GetGameData().Mode(GameMode::Versus).maxPlayers;
    FakeBackend backend;
    FakeRaceServers servers;
    // Tests advance now by these 4 seconds to close a search. The members are built in the order
    // they stand: reports takes the backend, and matchmaking takes the settings, the servers and
    // reports.
    MatchmakingData settings{.searchWindowSeconds = 4.0, .botNames = {"Rook", "Vanta"}};
    RaceReports reports{catalogue, backend, *this};
    Matchmaking matchmaking{catalogue, settings, backend, servers, reports};
    /// The one whose races the reports are of.
    Matchmaking* serving = &matchmaking;
    double now = 100.0;
};

TEST_F(MatchmakingTest, PlayersWhoSearchWithinTheWindowRaceTogetherAndBotsFillTheSeats) {
    const UniqueId first = NewPlayer(), second = NewPlayer(), late = NewPlayer();
    matchmaking.FindMatch(first, 1, GameMode::Versus, now);
    matchmaking.FindMatch(second, 2, GameMode::Versus, now + 3.0);
    // The window runs from the first search, at 100, and the second at 103 does not extend it.
    // Nothing may be sent at 103.9, and at 104 both players are matched.
    matchmaking.Update(now += 3.9);
    EXPECT_TRUE(backend.pushes.empty());

    now += 0.1;
    UpdateUntilPushed(2);
    matchmaking.FindMatch(late, 3, GameMode::Versus, now);
    // This refers to an element of pushes, which may move when another push is added, so it is not
    // used after the next wait.
    const MatchResponse& found = backend.pushes[0].second;
    EXPECT_THAT(backend.pushes, ElementsAre(Field(&std::pair<uint64_t, MatchResponse>::first, 1),
                                            Field(&std::pair<uint64_t, MatchResponse>::first, 2)));
    EXPECT_EQ(ToJsonText(backend.pushes[1].second), ToJsonText(found));
    EXPECT_EQ(found.code, MatchResponse::Found);
    EXPECT_EQ(found.host, "box-a");
    EXPECT_EQ(found.port, 7001);
    ASSERT_EQ(static_cast<int>(found.matchProfiles.size()), seats);
    EXPECT_EQ(found.matchProfiles[0].publicId, first);
    EXPECT_EQ(found.matchProfiles[1].publicId, second);
    // Players are not told who is a bot: every racer is marked as a person here, while the request
    // to the race server below marks all but two as bots.
    EXPECT_THAT(found.matchProfiles, Each(Field(&MatchProfile::isBot, false)));

    // The race server learns who the bots are, and every racer can be handed to the AI.
    const protos::CreateMatchRequest& asked = servers.asked.at(0).second;
    EXPECT_EQ(asked.matchid(), found.matchId);
    ASSERT_EQ(asked.playerprofiles_size(), seats);
    EXPECT_EQ(std::ranges::count_if(asked.playerprofiles(), &protos::PlayerProfile::isbot), seats - 2);
    for (const auto& racer : asked.playerprofiles()) {
        EXPECT_TRUE(racer.has_botprofile() && racer.car().has_metadata());
        EXPECT_TRUE(UniqueId::TryParse(racer.flagid()) && UniqueId::TryParse(racer.profileimageid()));
    }
    // The car is stored with the player when the match is found, so a later fee or result can be
    // tied to it.
    EXPECT_EQ(backend.players[first].matchCars.at(found.matchId),
              backend.players[first].Profile()->activeCarId);

    // The late one races in the next window, alone with bots, on the server that has nothing to do.
    now += 4.0;
    UpdateUntilPushed(3);
    EXPECT_EQ(backend.pushes[2].first, 3u);
    EXPECT_EQ(backend.pushes[2].second.host, "box-b");
    EXPECT_EQ(matchmaking.RunningOn("race-a"), 1);
    EXPECT_EQ(matchmaking.RunningOn("race-b"), 1);
}

// A newcomer meets the other models of the car's tier on the grid, each at the car's levels, and as often as
// the car's own, whichever model of the tier the player drives.
TEST_F(MatchmakingTest, BotsDriveModelsOfThePlayersTierAtTheLevelsOfThePlayersCar) {
    const UniqueId starter = backend.players[NewPlayer()].record.activeCarId;
    const int tier = catalogue->Cars()[starter]->config->tier;
    std::vector<UniqueId> tierModels;
    for (const auto& model : catalogue->Cars()) {
        // Collects the models of the tier, the starter's own included, so that each is driven once
        // by the player in the loop below.
        if (model->config->tier == tier) tierModels.push_back(model->id);
    }
    ASSERT_GT(tierModels.size(), 1u);
    for (const UniqueId driven : tierModels) {
        SCOPED_TRACE(catalogue->Cars()[driven]->config->name);
        const UniqueId player = NewPlayer();
        backend.players[player].record.activeCarId = driven;
        const auto read = backend.players[player].Profile();
        const CarItem& car = *read->ActiveCar();
        // Emptied each round, because the wait below counts pushes from zero.
        backend.pushes.clear();
        matchmaking.FindMatch(player, 1, GameMode::Versus, now);
        now += 4.0;
        UpdateUntilPushed(1);
        std::map<UniqueId, int> grid;
        const auto& racers = backend.pushes[0].second.matchProfiles;
        for (const MatchProfile& racer : racers) {
            const auto& model = catalogue->Cars()[racer.selectedDeck.car.id];
            EXPECT_EQ(model->config->tier, tier) << model->config->name;
            // Bots carry the part levels of the player's car even when they drive another model.
            EXPECT_EQ(racer.selectedDeck.car.partLevels, car.GetPartsAbsoluteLevel());
            ++grid[model->id];
        }
        // The counts include the player's own car. Indexing the map adds a zero for a model nobody
        // drives, so a missing model counts as the fewest. Eight racers on three models may stand
        // 3, 3, 2, but not 4, 2, 2.
        const auto [fewest, most] = std::ranges::minmax(
            tierModels | std::views::transform([&](UniqueId model) { return grid[model]; }));
        EXPECT_LE(most - fewest, 1) << "the models of a grid of " << racers.size();
    }
}

TEST_F(MatchmakingTest, ARefusedMatchGoesToTheNextServerAndWithNoneLeftThePushIsExactly400) {
    const UniqueId player = NewPlayer();
    servers.refusing = {"race-a"};
    matchmaking.FindMatch(player, 1, GameMode::Versus, now);
    now += 4.0;
    UpdateUntilPushed(1);
    EXPECT_EQ(backend.pushes[0].second.host, "box-b");

    // When every server refuses, as when each runs all the races it has room for, the race waits for room.
    servers.atOnce = true;
    servers.refusing = {"race-a", "race-b"};
    matchmaking.FindMatch(player, 1, GameMode::Versus, now);
    now += 4.0;
    UpdateAtOnce();
    // Two requests for the race before and one to each server for this one; within the same moment
    // no server is asked twice.
    EXPECT_EQ(servers.Asked(), 4u);
    EXPECT_EQ(backend.pushes.size(), 1u);
    // Takes all servers off the list and keeps them to be put back. The waiting race must survive
    // this too, not just refusals.
    const std::vector<IRaceServers::RaceServer> known = std::exchange(servers.servers, {});
    now += 2.0;
    UpdateAtOnce();
    EXPECT_EQ(backend.pushes.size(), 1u);  // nor when for a while there is none to ask
    servers.servers = known;
    servers.refusing = {"race-a"};
    now += 2.0;
    UpdateAtOnce();
    ASSERT_EQ(backend.pushes.size(), 2u);
    EXPECT_EQ(backend.pushes[1].second.host, "box-b");

    // It asks them all again every few seconds, and with no room by the end of its wait the push is 400.
    servers.refusing = {"race-a", "race-b"};
    matchmaking.FindMatch(player, 1, GameMode::Versus, now);
    now += 4.0;
    UpdateAtOnce();
    // Stops three seconds short of the longest wait, so no answer may have been sent yet; the
    // three seconds added after the loop bring the wait to its end.
    for (double waited = 0.0; waited < settings.raceServerWaitSeconds - 3.0; waited += 1.0) {
        now += 1.0;
        UpdateAtOnce();
    }
    EXPECT_EQ(backend.pushes.size(), 2u);
    // The 8 are two requests for the first race, four for the second over its two tries, and two
    // for the first try of this one. Thirteen more rounds follow, each asking both servers.
    EXPECT_EQ(servers.Asked(), 8u + 2u * 13u);
    now += 3.0;
    UpdateAtOnce();
    ASSERT_EQ(backend.pushes.size(), 3u);
    EXPECT_EQ(backend.pushes[2].second.code, "400");

    // A search that cannot be made is answered too, but only after its acknowledgement.
    servers.servers.clear();
    matchmaking.FindMatch(player, 1, GameMode::Versus, now);
    matchmaking.FindMatch(player, 1, GameMode::TimeTrial, now);
    // Nothing may be sent from within FindMatch, or the push could overtake the reply to the call.
    // The update that follows sends one answer for the player's two calls.
    EXPECT_EQ(backend.pushes.size(), 3u);
    matchmaking.Update(now += 4.0);
    ASSERT_EQ(backend.pushes.size(), 4u);
    EXPECT_EQ(backend.pushes[3].second.code, "400");
}

TEST_F(MatchmakingTest, ACancelledSearchIsNeverAnswered) {
    const UniqueId player = NewPlayer();
    matchmaking.FindMatch(player, 1, GameMode::Versus, now);
    matchmaking.Cancel(player);
    matchmaking.FindMatch(NewPlayer(), 2, GameMode::Versus, now);
    // A search can end by its player or by its session. One of each is tried, and the twenty
    // seconds of updates below cover the search window five times over.
    matchmaking.SessionClosed(2);
    for (int turn = 0; turn < 20; ++turn) matchmaking.Update(now += 1.0);
    EXPECT_TRUE(backend.pushes.empty());
    EXPECT_TRUE(servers.asked.empty());
}

TEST_F(MatchmakingTest, AResultPaysOncePerMatchAndNothingToWhoLeftOrWhenNobodyHasALap) {
    const UniqueId winner = NewPlayer(), quitter = NewPlayer(), other = NewPlayer();
    matchmaking.FindMatch(winner, 1, GameMode::Versus, now);
    matchmaking.FindMatch(quitter, 2, GameMode::Versus, now);
    now += 4.0;
    UpdateUntilPushed(2);
    const MatchResponse match = backend.pushes[0].second;
    const TourData& tour = *catalogue->Tours()[match.tourId];
    const auto paid = [&] { return backend.players[winner].Profile(); };
    const auto fresh = MakeProfile();
    const PrivateProfile& before = *fresh;
    const std::string otherBefore = backend.players[other].Text();

    // The fee comes once for the race, and only for who is in it.
    protos::ChargeMatchFeeRequest fee;
    fee.set_tourid(match.tourId.ToString());
    fee.set_matchid(match.matchId);
    // The third player is named in the request without being in the race, and must be left
    // unchanged.
    for (const UniqueId id : {winner, quitter, other}) {
        auto& entry = *fee.add_players();
        entry.set_publicid(id.ToString());
        entry.set_carid(before.activeCarId.ToString());
    }
    // One that names no race could be told from none of the player's other races, nor given back.
    protos::ChargeMatchFeeRequest unnamed = fee;
    unnamed.clear_matchid();
    const std::string unpaid = backend.players[winner].Text();
    std::optional<bool> refused;
    // The flag is turned round, so true means the request was answered with a failure. Left empty
    // it would mean no answer at all, which the check also catches.
    reports.ChargeFee(unnamed, [&](bool succeeded) { refused = !succeeded; });
    EXPECT_EQ(refused, true);
    EXPECT_EQ(backend.players[winner].Text(), unpaid);
    // The repeat must be answered with success although it takes nothing, so a race server that
    // sends its request twice is not told of a failure.
    for (int twice = 0; twice < 2; ++twice)
        reports.ChargeFee(fee, [](bool succeeded) { EXPECT_TRUE(succeeded); });
    EXPECT_NEAR(paid()->ActiveCar()->CurrentService(),
                before.ActiveCar()->CurrentService() - static_cast<float>(tour.config->serviceFee), 0.01f);
    EXPECT_EQ(backend.players[other].Text(), otherBefore);
    // Taken after the fee, so the later comparison shows that the quitter got neither a prize nor
    // the fee back.
    const std::string quitterCharged = backend.players[quitter].Text();

    protos::EndMatchRequest result = Raced({winner, quitter}, match);
    // Index 1 is the quitter because the grid keeps the order of the searches and Raced keeps the
    // order of the grid. The position stays 2, so only the missing lap separates the quitter from
    // a paid racer.
    result.mutable_players(1)->clear_laptimes();  // the quitter's car was the AI's
    EXPECT_TRUE(Report(result));
    EXPECT_EQ(paid()->GetActiveCarTrophies(),
              before.GetActiveCarTrophies() + MatchRewardCalculator::CalculateTrophiesWon(1, tour));
    EXPECT_EQ(paid()->RaceCount(), before.RaceCount() + 1);
    EXPECT_EQ(paid()->pendingChests.size(), before.pendingChests.size() + 1);
    EXPECT_GT(paid()->piggyBank.Data().value().fillPoints, 0);
    // The winner's lap from Raced: 40 plus position 1.
    EXPECT_FLOAT_EQ(paid()->GetBestTime(match.trackId), 41.0f);
    EXPECT_TRUE(backend.players[winner].matchCars.empty());
    EXPECT_TRUE(backend.players[quitter].matchCars.empty());
    EXPECT_EQ(backend.players[quitter].Text(), quitterCharged);

    // A repeated report pays nobody again.
    const std::string winnerPaid = backend.players[winner].Text();
    // This report gives the quitter a lap as well, but the match has been settled for both and
    // pays neither.
    EXPECT_TRUE(Report(Raced({winner, quitter}, match)));
    EXPECT_EQ(backend.players[winner].Text(), winnerPaid);
    EXPECT_EQ(matchmaking.RunningMatches(), 0u);
}

TEST_F(MatchmakingTest, AnAbortedRaceWithoutLapsPaysNobodyAndTakesTheFeeOfWhoCameOnce) {
    // The tank fills by the clock, which stands still so that the two charges are alike.
    const DateTime still = TestDate::Start;
    Service<WallClock>().SetSource([still] { return still; });
    const UniqueId player = NewPlayer();
    matchmaking.FindMatch(player, 1, GameMode::Versus, now);
    now += 4.0;
    UpdateUntilPushed(1);
    // Called off before every racer was in, so the fee was never charged; the game paid it as its car joined.
    FakeBackend::Stored charged = backend.players[player];
    const MatchResponse& match = backend.pushes[0].second;
    RaceSettlementRules::ChargeRaceFee({charged.record, *catalogue}, charged.record.activeCarId,
                                       *catalogue->Tours()[match.tourId],
                                       RaceSettlementRules::JoinedAt(UniqueId::Parse(match.matchId)));
    protos::EndMatchRequest result = Raced({player}, match);
    // Without laps for any racer the race counts as not driven, and the report has the fee taken
    // but pays no prize.
    for (auto& racer : *result.mutable_players()) racer.clear_laptimes();
    EXPECT_TRUE(Report(result));
    EXPECT_EQ(backend.players[player].Text(), charged.Text());
    EXPECT_TRUE(backend.players[player].matchCars.empty());
    EXPECT_TRUE(backend.players[player].matchFees.empty());
    EXPECT_TRUE(Report(result));
    EXPECT_EQ(backend.players[player].Text(), charged.Text()) << "once";
    Service<WallClock>().SetSource(SystemUtcNow);

    // A match id that cannot be read must be answered with false, not left without an answer.
    result.set_matchid("not an id");
    EXPECT_FALSE(Report(result));
}

TEST_F(MatchmakingTest, ARaceOutlivesARestartOfTheBackendWithItsFeeAndItsResult) {
    const UniqueId player = NewPlayer();
    matchmaking.FindMatch(player, 1, GameMode::Versus, now);
    now += 4.0;
    UpdateUntilPushed(1);
    const MatchResponse match = backend.pushes[0].second;
    const TourData& tour = *catalogue->Tours()[match.tourId];
    const auto profile = [&] { return backend.players[player].Profile(); };
    const float service = profile()->ActiveCar()->CurrentService();
    const int races = profile()->RaceCount();

    // What the backend knew of the race in its memory is gone; what it stored with the player is not.
    Matchmaking restarted{catalogue, settings, backend, servers, reports};
    serving = &restarted;
    protos::ChargeMatchFeeRequest fee;
    fee.set_tourid(match.tourId.ToString());
    fee.set_matchid(match.matchId);
    // The request names no car, so the charge has to rely on the one stored with the player for
    // this match.
    fee.add_players()->set_publicid(player.ToString());
    for (int twice = 0; twice < 2; ++twice)
        reports.ChargeFee(fee, [](bool succeeded) { EXPECT_TRUE(succeeded); });
    EXPECT_NEAR(profile()->ActiveCar()->CurrentService(),
                service - static_cast<float>(tour.config->serviceFee), 0.01f)
        << "once";

    std::optional<bool> answer;
    reports.MatchEnded(Raced({player}, match), [&](bool succeeded) { answer = succeeded; });
    // An answer that never came counts as a failure here instead of throwing.
    EXPECT_TRUE(answer.value_or(false));
    EXPECT_EQ(profile()->RaceCount(), races + 1);
    EXPECT_TRUE(backend.players[player].matchCars.empty());
    EXPECT_TRUE(backend.players[player].matchFees.empty());
    // The player's game is told of the fee as it is taken, once, and of the race as it is settled.
    std::vector<std::tuple<UniqueId, std::string, UniqueId, bool, bool>> told;
    for (const auto& [to, race] : backend.feePushes)
        told.emplace_back(to, race.matchId.ToString(), race.tourId, race.feeTaken, race.over);
    // Two messages and no more: the fee taken with the race still on, then the race over. The
    // second charge, which took nothing, sends none.
    EXPECT_THAT(told, testing::ElementsAre(std::tuple(player, match.matchId, tour.id, true, false),
                                           std::tuple(player, match.matchId, tour.id, true, true)));
}

TEST_F(MatchmakingTest, ARaceThatWillNeverBeReportedIsCalledOffOnceWithItsFeeBackEvenAcrossARestart) {
    enum class Loss { ServerGone, ServerGoneWhileRestarting, NeverReported };
    struct Case {
        Loss loss;
        bool charged;
        // When true, the first attempt to call off the race is lost, and a later update has to do
        // it again.
        bool firstCommitFails = false;
    };
    for (const Case test : {Case{Loss::ServerGone, true}, Case{Loss::ServerGone, false},
                            Case{Loss::ServerGoneWhileRestarting, true},
                            Case{Loss::ServerGoneWhileRestarting, false}, Case{Loss::NeverReported, true},
                            Case{Loss::ServerGone, true, true}, Case{Loss::NeverReported, false, true}}) {
        SCOPED_TRACE(fmt::format("loss {}, charged {}, first commit fails {}", static_cast<int>(test.loss),
                                 test.charged, test.firstCommitFails));
        // Put back for each case, since the one before may have left the list empty and the new
        // search needs a server.
        servers.servers = {{"race-a", "box-a"}};
        backend.pushes.clear();
        backend.playerPushes.clear();
        const UniqueId player = NewPlayer();
        matchmaking.FindMatch(player, 1, GameMode::Versus, now);
        now += 4.0;
        UpdateUntilPushed(1);
        const MatchResponse match = backend.pushes[0].second;
        // Elements of a std::map stay where they are when others are added, so this reference
        // remains good for the rest of the case.
        FakeBackend::Stored& stored = backend.players[player];
        const float service = stored.Profile()->ActiveCar()->CurrentService();
        // Also shows that the case before left no race behind.
        ASSERT_EQ(backend.races.size(), 1u);
        if (test.charged) {
            protos::ChargeMatchFeeRequest fee;
            fee.set_tourid(match.tourId.ToString());
            fee.set_matchid(match.matchId);
            fee.add_players()->set_publicid(player.ToString());
            reports.ChargeFee(fee, [](bool succeeded) { EXPECT_TRUE(succeeded); });
            ASSERT_LT(stored.Profile()->ActiveCar()->CurrentService(), service - 0.5f);
        }

        std::optional<Matchmaking> restarted;
        serving = &matchmaking;
        if (test.loss == Loss::ServerGoneWhileRestarting) {
            restarted.emplace(catalogue, settings, backend, servers, reports);
            serving = &*restarted;
        }
        if (test.loss != Loss::NeverReported) {
            servers.servers.clear();
            serving->Update(now);
            EXPECT_EQ(stored.matchCars.size(), 1u) << "its race server may yet come back";
            // The update above is the first to find the server missing and must not settle
            // anything yet. The race may be called off only after the server has been gone for
            // this whole time.
            now += settings.raceServerReturnSeconds;
        }
        if (test.loss == Loss::NeverReported) {
            serving->Update(now);
            EXPECT_EQ(stored.matchCars.size(), 1u) << "its race server is there";
            now += 3601.0;
        }
        if (test.firstCommitFails) {
            backend.failCommits = true;
            // Everything this update does is thrown away: the player's change, the push and the
            // removal of the race. The race must therefore still be there for the updates that
            // follow.
            serving->Update(now);
            backend.failCommits = false;
            EXPECT_EQ(stored.matchCars.size(), 1u) << "nothing of the call-off was stored";
            EXPECT_TRUE(backend.playerPushes.empty());
        }
        // The first update settles the race, and the second must find nothing left to do. A refund
        // or push made twice would show in the checks below.
        for (int twice = 0; twice < 2; ++twice) serving->Update(now);

        EXPECT_TRUE(stored.matchCars.empty());
        EXPECT_TRUE(stored.matchFees.empty());
        // This holds for the cases without a charge too: where no fee was taken, none may be given
        // back.
        EXPECT_NEAR(stored.Profile()->ActiveCar()->CurrentService(), service, 0.01f) << "the fee back, once";
        ASSERT_EQ(backend.playerPushes.size(), 1u);
        EXPECT_EQ(backend.playerPushes[0].first, player);
        EXPECT_EQ(backend.playerPushes[0].second.code, MatchResponse::Failed);
        EXPECT_EQ(backend.playerPushes[0].second.msg, Matchmaking::ServerGone);
        EXPECT_EQ(backend.playerPushes[0].second.tourId, match.tourId) << "whose fee the game gives back";
        EXPECT_TRUE(backend.races.empty());
        EXPECT_EQ(serving->RunningMatches(), 0u);

        // A report that comes after all pays nothing for a race that was settled as not run.
        const std::string settled = stored.Text();
        // Whether the late report is answered with success does not matter here; what counts is
        // that the stored record stays the same.
        reports.MatchEnded(Raced({player}, match), [](bool) {});
        EXPECT_EQ(stored.Text(), settled);
    }
}

TEST_F(MatchmakingTest, ARaceServerThatLeavesTheClusterForAMomentKeepsItsRaces) {
    const UniqueId player = NewPlayer();
    matchmaking.FindMatch(player, 1, GameMode::Versus, now);
    now += 4.0;
    UpdateUntilPushed(1);
    const std::vector<IRaceServers::RaceServer> listed = servers.servers;
    // The three absences add up to 2.7 times the allowed one, though each is just 0.9 of it. The
    // race survives only if the count starts again whenever the server returns.
    for (int blink = 0; blink < 3; ++blink) {
        servers.servers.clear();
        matchmaking.Update(now);
        now += settings.raceServerReturnSeconds * 0.9;
        matchmaking.Update(now);
        servers.servers = listed;
        // This update has to see the server back on the list; without it, the next absence would
        // look like a continuation of the last.
        matchmaking.Update(now);
    }
    EXPECT_EQ(matchmaking.RunningMatches(), 1u);
    EXPECT_EQ(backend.players[player].matchCars.size(), 1u);
    EXPECT_TRUE(backend.playerPushes.empty());
}

}  // namespace
}  // namespace velkor
