/*
 * Runs whole races between a server and headless racers in a simulated venue, over lines with a
 * chosen delay, loss or cut. While a match runs, the tests compare what a racer sees with the
 * state that the server holds; after it, they compare the racers' results with those that the
 * server reported to the venue. The fixture's helpers look a match up among the active ones, so
 * they serve only until it ends. Calls that make a racer leave run inside a World::Scope of that
 * racer's world.
 */
#include "car/physics/car_physical_body.h"
#include "engine/allocation/allocation_count.h"
#include "engine/physics/box_collider.h"
#include "net/record/record_persistence.h"
#include "race/bots/bot_senses.h"
#include "race/match/race_outcome.h"
#include "server/simulation/simulated_venue.h"
#include "tests/engine/scene/world_test_base.h"
#include "transport/link/kcp_framing.h"

namespace velkor {
namespace {

using testing::IsEmpty;
using State = RaceState::State;

// The ranks come in the iteration order of carStates, not in finishing order, so comparing two
// lists compares the states car by car.
std::vector<int> Ranks(const RaceState& state) {
    std::vector<int> ranks;
    for (const auto& [id, car] : state.carStates) ranks.push_back(car->rank);
    return ranks;
}

class OnlineRaceTest : public WorldTest {
public:
    // `at` throws once the match is no longer active, and the reference is good only as long as
    // the match is.
    RaceState& ServerState(const MatchSetupInfo& match) {
        return venue.Server().ActiveMatches().at(match.matchId)->Controller().CurrentState();
    }
    // The time is that of the race's own clock on the server, counted from its zero and not from
    // this call. False means that RunUntil gave up first.
    bool RaceFor(const MatchSetupInfo& match, float raceTime) {
        return venue.RunUntil([&] { return ServerState(match).raceTime >= raceTime; });
    }
    // The condition never holds, so RunUntil goes on to its limit.
    void Wait(double seconds) {
        venue.RunUntil([] { return false; }, seconds);
    }

    // Joins a new racer and waits until it is either refused or in a race. The result is the
    // refusal's code, or 0 if there was none.
    int RefusalOf(const MatchSetupInfo& match, int index, LineConditions line = {}) {
        const auto& racer = venue.Join(match, index, line);
        venue.RunUntil([&] { return racer.Refusal() != 0 || racer.Race(); });
        return racer.Refusal();
    }

    /// How far the racer sees its own car from where the server has it, in metres.
    float Disagreement(const MatchSetupInfo& match, const HeadlessRacer& racer) {
        // Both the racer's car and the match must exist by now; neither is checked here.
        return Distance(racer.Car()->Rb().position,
                        ServerState(match).FindCar(racer.Race()->LocalClientId())->state->position);
    }

    SimulatedVenue venue{world};
};

struct Conditions {
    int roundTripMs;
    int lossPercent;
    int cars;
};

class RoughRaceTest : public OnlineRaceTest, public testing::WithParamInterface<Conditions> {};

INSTANTIATE_TEST_SUITE_P(, RoughRaceTest,
                         testing::Values(Conditions{0, 0, 6}, Conditions{0, 10, 8}, Conditions{100, 5, 6},
                                         Conditions{100, 10, 8}, Conditions{300, 10, 6},
                                         Conditions{300, 10, 8}),
                         [](const auto& info) {
                             // The name is made of all three values, as {100, 5, 6} gives
                             // "100ms_5lost_6cars", because two parameters of a suite may not
                             // share a name.
                             return fmt::format("{}ms_{}lost_{}cars", info.param.roundTripMs,
                                                info.param.lossPercent, info.param.cars);
                         });

TEST_P(RoughRaceTest, EveryRacerFinishesAndAgreesWithTheServer) {
    constexpr int Humans = 3;
    const auto [roundTripMs, lossPercent, cars] = GetParam();
    // The count of cars includes the bots: with six cars, three are bots.
    const MatchSetupInfo match = venue.CreateMatch(Humans, cars);
    std::vector<HeadlessRacer*> racers;
    // RoughLine takes seconds and a fraction, so 300 ms and 10% go in as 0.3 and 0.1.
    for (int i = 0; i < Humans; ++i)
        racers.push_back(
            &venue.Join(match, i, RoughLine(roundTripMs / 1000.0, static_cast<float>(lossPercent) / 100.0f)));

    ASSERT_TRUE(RaceFor(match, 20.0f));
    // No top speed is negative, so -1 marks a race that has not ended yet.
    std::vector<float> topSpeeds(racers.size(), -1.0f);
    std::vector<std::optional<DateTime>> endedAt(racers.size());
    // Declared after the two vectors that the handlers write to, so the subscriptions are
    // destroyed before them.
    std::vector<Subscription> ends;
    for (size_t i = 0; i < racers.size(); ++i) {
        const HeadlessRacer& racer = *racers[i];
        EXPECT_LT(Disagreement(match, racer), 60.0f) << "it is ahead by no more than its inputs are late";
        EXPECT_NEAR(racer.Race()->Controller().CurrentState().raceTime, ServerState(match).raceTime, 1.0f);
        // The handler runs long after this loop, so the index and the racer's id are captured by
        // value.
        ends.push_back(racer.Race()->Controller().RaceEnded.Subscribe(
            [&topSpeeds, &endedAt, i, own = racer.Race()->LocalClientId()](const RaceOutcome& outcome) {
                topSpeeds[i] = outcome.Find(own)->maxSpeed;
                endedAt[i] = outcome.endedAt;
            }));
    }
    ASSERT_TRUE(venue.RunUntil([&] { return std::ranges::all_of(racers, &HeadlessRacer::Result); }));
    // Having a result and having seen RaceEnded are separate conditions, so the values that the
    // handler records get a wait of their own.
    ASSERT_TRUE(venue.RunUntil([&] {
        return std::ranges::all_of(topSpeeds, [](float top) { return top >= 0; });
    })) << "every racer's race has ended";

    ASSERT_EQ(venue.results.size(), 1u);
    const auto& players = venue.results[0].players;
    ASSERT_EQ(std::ssize(players), cars);
    for (size_t i = 0; i < racers.size(); ++i) {
        const RaceState& result = *racers[i]->Result();
        const ClientId own = racers[i]->Race()->LocalClientId();
        // The reported players are looked up by public id, so their order does not matter. Racer i
        // joined with profile i.
        const auto& official =
            *std::ranges::find(players, match.matchProfiles[i].publicId, &PlayerEndState::publicId);
        EXPECT_EQ(result.currentState, State::Finished);
        // Comparing each racer with the first is enough to show that all of them agree.
        EXPECT_EQ(Ranks(result), Ranks(*racers[0]->Result()));
        EXPECT_EQ(result.FindCar(own)->rank, official.rank);
        EXPECT_EQ(result.EndLapTimesOf(own), official.lapTimes);
        EXPECT_GT(official.lapTimes.at(0), 15.0f);
        // The race's result, which the game settles by, has the top speed that the backend is told.
        EXPECT_GT(official.maxSpeed, 10.0f);
        EXPECT_EQ(topSpeeds[i], official.maxSpeed);
        // And the time of its end, which the piggy bank's timer runs from.
        ASSERT_TRUE(venue.results[0].endedAt);
        EXPECT_EQ(endedAt[i], venue.results[0].endedAt);
    }
    EXPECT_THAT(venue.Server().ActiveMatches(), IsEmpty());
    // Loss and delay are ordinary conditions and must not be logged as errors.
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(OnlineRaceTest, TheAIDrivesForARacerWhoDropsOutUntilTheyAreBack) {
    const MatchSetupInfo match = venue.CreateMatch(1, 6);
    auto& racer = venue.Join(match, 0, RoughLine(0.1, 0.0f));
    ASSERT_TRUE(RaceFor(match, 5.0f));
    int lost = 0;
    int back = 0;
    racer.Client().OnDisconnectedHandler.Connect([&] { ++lost; });
    racer.Client().OnReconnectedHandler.Connect([&] { ++back; });

    // The reference is kept through the cut and the return, so the test watches one and the same
    // car whoever drives it.
    const RaceCarState& car = *ServerState(match).FindCar(racer.Race()->LocalClientId());
    const float progress = car.raceProgress;
    racer.host->line.cut = true;
    ASSERT_TRUE(venue.RunUntil([&] { return lost > 0; }));
    // Checked while the line is still cut, so the progress since then is not owed to a racer who
    // came back.
    EXPECT_GT(car.raceProgress, progress + 0.05f);

    racer.host->line.cut = false;
    ASSERT_TRUE(venue.RunUntil([&] { return back > 0; }));
    // A restored connection does not mean that both sides agree at once: the racer's car and
    // inputs get 4 s to catch up.
    Wait(4.0);
    EXPECT_LT(Disagreement(match, racer), 15.0f);
    // At 0.02 s a step, 15 ticks are 0.3 s.
    EXPECT_NEAR(car.state->tick, racer.Car()->InputTick(), 15)
        << "the server follows the racer's inputs again";
    ASSERT_TRUE(venue.RunUntil([&] { return racer.Result(); }));
    EXPECT_EQ(racer.Result()->currentState, State::Finished);
    // The connection must not have dropped a second time after the return.
    EXPECT_EQ(lost, 1);
}

TEST_F(OnlineRaceTest, TheAIDrivesWhileARacersInputsStopComingOnALineThatHolds) {
    const MatchSetupInfo match = venue.CreateMatch(1, 4);
    auto& racer = venue.Join(match, 0, RoughLine(0.1, 0.0f));
    ASSERT_TRUE(RaceFor(match, 5.0f));
    int lost = 0;
    racer.Client().OnDisconnectedHandler.Connect([&] { ++lost; });
    const RaceCarState& car = *ServerState(match).FindCar(racer.Race()->LocalClientId());

    // Twice: the AI that took over once gives the car back with the next input, and takes it again.
    for (int silence = 0; silence < 2; ++silence) {
        SCOPED_TRACE(silence);
        // Each cut lasts 3 + 2 = 5 s, short enough for the connection to survive, as `lost` shows
        // at the end. The test above waits for the loss instead.
        racer.host->line.cut = true;
        Wait(3.0);  // the AI takes over after 2 s without an input
        // A copy, since the position in the state changes as the car drives on.
        const Vector3 from = car.state->position;
        Wait(2.0);
        EXPECT_GT(Distance(car.state->position, from), 10.0f) << "a car without inputs stands still";
        racer.host->line.cut = false;
        Wait(4.0);
        EXPECT_NEAR(car.state->tick, racer.Car()->InputTick(), 15) << "the server follows the racer again";
    }
    EXPECT_EQ(lost, 0);
}

TEST_F(OnlineRaceTest, ALatecomerTakesTheirOwnSeatFromTheBot) {
    const MatchSetupInfo match = venue.CreateMatch(2, 4);
    venue.Join(match, 0);
    // The race starts without the second racer, whose seat a bot holds by now.
    ASSERT_TRUE(RaceFor(match, 3.0f));
    const auto& late = venue.Join(match, 1);
    ASSERT_TRUE(RaceFor(match, 12.0f));
    // Still four: the latecomer takes over a car and does not add one.
    EXPECT_EQ(ServerState(match).carStates.size(), 4u);
    ASSERT_TRUE(late.Car());
    EXPECT_LT(Disagreement(match, late), 15.0f);
}

TEST_F(OnlineRaceTest, AFullGridsStatesArriveAndSenselessRequestsChangeNothing) {
    const MatchSetupInfo match = venue.CreateMatch(1, 8);
    auto& racer = venue.Join(match, 0);
    ASSERT_TRUE(RaceFor(match, 1.0f));

    int states = 0;
    int oversized = 0;
    racer.Client().OnReceiveGameState([&](const GameStateMessage& state) {
        ++states;
        // Adds 1 for a state whose encoded body is larger than one unreliable message may carry.
        oversized += EncodedBody(state).bytes.size() > KcpFraming::MaxUnreliableBody;
    });
    // The bots may use abilities meanwhile, but a use by this racer would mean that a senseless
    // request was obeyed.
    racer.Client().OnReceiveUseAbility(
        [&](const UseAbilityMessage& use) { EXPECT_NE(use.owner, racer.Race()->LocalClientId()); });
    UseAbilityMessage use;
    for (const int slot : {-1, 3}) {
        use.abilityIndex = slot;
        racer.Client().SendUseAbility(use);
    }
    // A message without any inputs must not cost the racer the connection either.
    racer.Client().SendInputs({});
    racer.Client().OnDisconnectedHandler.Connect([] { ADD_FAILURE() << "thrown out"; });

    Wait(5.0);
    // One state every 0.1 s makes 50 in 5 s, give or take one at the edges.
    EXPECT_NEAR(states, 50, 1);
    // Without an oversized state among them, the test would not show that large ones arrive.
    EXPECT_GT(oversized, 0);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(OnlineRaceTest, AMatchBroadcastsItsStateWithoutMakingAnyMemory) {
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    const MatchSetupInfo match = venue.CreateMatch(1, 8);
    venue.Join(match, 0);
    ASSERT_TRUE(RaceFor(match, 1.0f));

    RaceMatchServer& server = *venue.Server().ActiveMatches().at(match.matchId);
    // SendGameState is called directly here, so the test enters the match's memory itself.
    const ArenaScope scope(server.Memory());
    // The first broadcast may still have buffers to grow; the second must find all that it needs.
    server.SendGameState();
    const uint64_t before = AllocationCount();
    server.SendGameState();
    EXPECT_EQ(AllocationCount() - before, 0u);
}

TEST_F(OnlineRaceTest, OnlyTheInvitedGetIn) {
    const MatchSetupInfo match = venue.CreateMatch(1, 3);
    // Each copy differs from the real invitation in one id, so the two codes can be told apart:
    // 404 for the match and 403 for the player.
    MatchSetupInfo unknownMatch = match;
    unknownMatch.matchId = UniqueId::Generate();
    MatchSetupInfo stranger = match;
    stranger.matchProfiles[0].publicId = UniqueId::Generate();

    EXPECT_EQ(RefusalOf(unknownMatch, 0), 404);
    EXPECT_EQ(RefusalOf(stranger, 0), 403);
    EXPECT_EQ(RefusalOf(match, 1), 403) << "a bot's seat";
    EXPECT_EQ(RefusalOf(match, 0), 0);
    // The seat is the same as above. With the line cut no refusal can arrive from the server, so
    // this code comes from the racer's own side.
    EXPECT_EQ(RefusalOf(match, 0, {.cut = true}), 520);
}

TEST_F(OnlineRaceTest, MatchesThatCannotRunLeaveNothingBehind) {
    // Nine cars are one too many. If any of these failures still took up a place, the loop below
    // could not create MaxMatches matches.
    for (int attempt = 0; attempt < 20; ++attempt)
        EXPECT_THROW(venue.CreateMatch(1, 9), std::invalid_argument);
    // As many as the server says it holds, and not one more, until they have gone.
    for (int i = 0; i < GameplayServer::MaxMatches; ++i) venue.CreateMatch(1, 8);
    // A full server throws another type than a bad request does, so a caller can tell "not now"
    // from "not ever".
    EXPECT_THROW(venue.CreateMatch(1, 8), std::runtime_error);
    EXPECT_EQ(std::ssize(venue.Server().ActiveMatches()), GameplayServer::MaxMatches);
    EXPECT_TRUE(venue.RunUntil([&] { return venue.Server().ActiveMatches().empty(); }, 21.0))
        << "nobody came";
    // A match that nobody joined is reported all the same.
    EXPECT_EQ(std::ssize(venue.results), GameplayServer::MaxMatches);
    // The places are free again; this call would throw if they were not.
    venue.CreateMatch(1, 8);
}

TEST_F(OnlineRaceTest, MatchesOnOneTrackSenseOnlyTheirOwnCars) {
    // Two matches on one track, whose grids lie on each other.
    const MatchSetupInfo first = venue.CreateMatch(1, 8);
    const MatchSetupInfo second = venue.CreateMatch(1, 8);
    venue.Join(first, 0);
    venue.Join(second, 0);
    ASSERT_TRUE(RaceFor(first, 0.1f) && RaceFor(second, 0.1f));

    const auto sensed = [&](const MatchSetupInfo& match) {
        const auto& cars = venue.Server().ActiveMatches().at(match.matchId)->Controller().AllCars();
        std::size_t bySenses = 0, byHand = 0;
        for (const auto& [id, car] : cars) {
            // Counts the same cars twice, once by the bots' senses and once by testing colliders
            // against a box.
            BotSenses::CarBuffer friends;
            bySenses += BotSenses::UpdateFriends(*car, 10.0f, 15.0f, friends).size();
            const Transform& transform = car->GetTransform();
            // The centre lies 7.5 m ahead and the half-length is 7.5 m, so the box reaches from
            // the car to 15 m in front, the length given to the senses.
            const OrientedBox corridor(transform.Position() + transform.Forward() * 7.5f, {10.0f, 2.0f, 7.5f},
                                       Quaternion::LookRotation(transform.Forward()));
            // Goes through this match's cars only. If the senses also noticed the other match's
            // cars on the same spot, their count would be higher.
            for (const auto& [otherId, other] : cars)
                byHand += otherId != id && other->Body().GetCollider().Overlaps(corridor);
        }
        // Two zeros would be equal as well and prove nothing.
        EXPECT_GT(byHand, 0u);
        return std::pair(bySenses, byHand);
    };
    const auto [firstSensed, firstByHand] = sensed(first);
    EXPECT_EQ(firstSensed, firstByHand);
    const auto [secondSensed, secondByHand] = sensed(second);
    EXPECT_EQ(secondSensed, secondByHand);
}

TEST_F(OnlineRaceTest, AMatchRacesAlikeWhateverRunsBesideIt) {
    // Its bots wait a random while between abilities and pick one at random: drawn from the server's one
    // stream, every draw of the matches beside it would shift theirs.
    using Finish = std::tuple<int, std::vector<float>, float>;
    const auto race = [](SimulatedVenue& venue, int besides) {
        const MatchSetupInfo match = venue.CreateMatch(1, 8);
        venue.Join(match, 0);
        for (int other = 0; other < besides; ++other) venue.Join(venue.CreateMatch(1, 8), 0);
        // EXPECT and not ASSERT, which returns without a value and so does not compile in a lambda
        // that returns one.
        EXPECT_TRUE(venue.RunUntil([&] { return venue.Server().ActiveMatches().empty(); }));
        std::vector<Finish> finishes;
        const auto result = std::ranges::find(venue.results, match.matchId, &RaceEndState::matchId);
        // A missing result gives an empty list, which the size check below turns into a failure
        // before two empty lists could compare equal.
        if (result == venue.results.end()) return finishes;
        for (const PlayerEndState& player : result->players)
            finishes.emplace_back(player.rank, player.lapTimes, player.maxSpeed);
        return finishes;
    };
    const std::vector<Finish> alone = race(venue, 0);
    ASSERT_EQ(alone.size(), 8u);
    // A world and venue of its own, so that the second run starts as the first did and differs
    // only in the two matches beside it.
    World besideWorld;
    SimulatedVenue beside(besideWorld);
    // Lap times and top speeds are compared exactly: a single shifted draw or rounding would show.
    EXPECT_EQ(race(beside, 2), alone);
}

TEST_F(OnlineRaceTest, EachMatchKeepsItsCarsInMemoryOfItsOwn) {
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    // The first match's second seat goes to a bot from a timer, outside any of the server's calls.
    const MatchSetupInfo first = venue.CreateMatch(2, 8);
    const MatchSetupInfo second = venue.CreateMatch(1, 8);
    venue.Join(first, 0);
    venue.Join(second, 0);
    ASSERT_TRUE(RaceFor(first, 0.1f) && RaceFor(second, 0.1f));

    const auto& matches = venue.Server().ActiveMatches();
    const RaceMatchServer* both[] = {matches.at(first.matchId).get(), matches.at(second.matchId).get()};
    for (int own = 0; own < 2; ++own) {
        EXPECT_TRUE(both[own]->Memory().Holds(&both[own]->Controller()));
        const auto& cars = both[own]->Controller().AllCars();
        EXPECT_EQ(cars.size(), 8u);
        for (const auto& [id, car] : cars) {
            // Three objects are checked for each car, since they need not lie in one block: the
            // car, its owner and its collider.
            for (const void* part : {static_cast<const void*>(&*car), static_cast<const void*>(&car->Owner()),
                                     static_cast<const void*>(&car->Body().GetCollider())}) {
                EXPECT_TRUE(both[own]->Memory().Holds(part)) << "car " << id;
                // `1 - own` is the other match, which must not hold any part of this one's cars.
                EXPECT_FALSE(both[1 - own]->Memory().Holds(part)) << "car " << id;
            }
        }
    }
}

TEST_F(OnlineRaceTest, ARacerWhoLeavesMakesNoFurtherAttemptToRejoin) {
    const MatchSetupInfo match = venue.CreateMatch(1, 2);
    auto& racer = venue.Join(match, 0);
    ASSERT_TRUE(RaceFor(match, 1.0f));
    {
        const World::Scope scope(racer.GetWorld());
        // The connection is broken and the racer's world runs on for half a second before the
        // racer leaves, so the leaving comes when a return may be under way.
        racer.Client().ForceDisconnect();
        racer.GetWorld().Tick(0.5);
        racer.Race()->Disconnect();
    }
    // Any attempt to rejoin would send something, so an unchanged count of bytes over 15 s means
    // that there was none.
    const auto sent = racer.host->bytesSent;
    Wait(15.0);
    EXPECT_EQ(racer.host->bytesSent, sent);
}

TEST_F(OnlineRaceTest, ARacerWhoLeftIsReportedWithoutTheLapsThatTheAIDroveForThem) {
    const MatchSetupInfo match = venue.CreateMatch(2, 3);
    auto& leaving = venue.Join(match, 0);
    auto& staying = venue.Join(match, 1);
    ASSERT_TRUE(RaceFor(match, 1.0f));
    {
        const World::Scope scope(leaving.GetWorld());
        leaving.Race()->Disconnect();
    }
    // The server's report and the result at the racer who stayed are separate, so both are waited
    // for.
    ASSERT_TRUE(venue.RunUntil([&] { return staying.Result() && !venue.results.empty(); }));
    const auto& players = venue.results[0].players;
    const auto lapsOf = [&](int racer) {
        return std::ranges::find(players, match.matchProfiles[racer].publicId, &PlayerEndState::publicId)
            ->lapTimes;
    };
    // The AI drove on in this racer's seat, but its laps must not be reported as theirs.
    EXPECT_TRUE(lapsOf(0).empty());
    EXPECT_FALSE(lapsOf(1).empty());
}

TEST_F(OnlineRaceTest, ARacerWhoLeftMidRaceLosesTheirLapsAndOneWhoFinishedAndThenLeftKeepsThem) {
    // No bot: the one who finishes is first, so the race runs on after they have gone.
    const MatchSetupInfo match = venue.CreateMatch(2, 2);
    auto& leaving = venue.Join(match, 0);
    auto& finishing = venue.Join(match, 1);
    const auto leave = [](HeadlessRacer& racer) {
        const World::Scope scope(racer.GetWorld());
        racer.Race()->Disconnect();
    };
    ASSERT_TRUE(RaceFor(match, 1.0f));
    leave(leaving);
    // Read while the racer is still in the race, for looking up the car on the server later.
    const ClientId finisher = finishing.Race()->LocalClientId();
    // Stops as soon as this car has finished, while the match is still active; ServerState would
    // throw after it.
    ASSERT_TRUE(venue.RunUntil([&] { return ServerState(match).FindCar(finisher)->finished; }));
    leave(finishing);
    // Makes sure that the order under test has really occurred: finished first, then left, with
    // the race not yet over.
    EXPECT_THAT(venue.results, IsEmpty()) << "the race is still on when the finisher leaves";

    ASSERT_TRUE(venue.RunUntil([&] { return !venue.results.empty(); }));
    const auto& players = venue.results[0].players;
    const auto lapsOf = [&](int racer) {
        return std::ranges::find(players, match.matchProfiles[racer].publicId, &PlayerEndState::publicId)
            ->lapTimes;
    };
    EXPECT_TRUE(lapsOf(0).empty());
    EXPECT_FALSE(lapsOf(1).empty());
}

TEST_F(OnlineRaceTest, ARecordPlaysBackToTheSameResultAndADamagedOneIsRefused) {
    const MatchSetupInfo match = venue.CreateMatch(1, 6);
    auto& racer = venue.Join(match, 0, RoughLine(0.1, 0.02f), true);
    ASSERT_TRUE(RaceFor(match, 25.0f));
    {
        const World::Scope scope(racer.GetWorld());
        racer.Client().ForceDisconnect();  // so that the record holds a second join
    }
    ASSERT_TRUE(venue.RunUntil([&] { return racer.Result(); }));
    // The record is loaded inside the racer's world, and the lambda ends that scope before the
    // viewer starts.
    const Bytes bytes = [&] {
        const World::Scope scope(racer.GetWorld());
        return LocalFileRecordPersistence(MatchRecorderClient::FileName).Load().value();
    }();

    // The viewer gets the venue's database but joins no match, so what it shows comes from the
    // record.
    HeadlessRacer viewer(venue.Database());
    viewer.Replay(std::make_shared<MatchRecord>(MatchRecordDeserializer(bytes).Deserialize()));
    // Gives up after 20,000 steps of 0.02 s, or 400 s of the viewer's time.
    for (int step = 0; step < 20'000 && !viewer.Result(); ++step) viewer.GetWorld().Tick(0.02);
    ASSERT_TRUE(viewer.Result());
    EXPECT_EQ(Ranks(*viewer.Result()), Ranks(*racer.Result()));
    EXPECT_EQ(viewer.Result()->raceEndLapTimes, racer.Result()->raceEndLapTimes);

    // Cut to nothing, near the start, in the middle and one byte short: even the smallest loss at
    // the end must be noticed.
    for (const size_t length : {size_t{0}, size_t{40}, bytes.size() / 2, bytes.size() - 1}) {
        EXPECT_THROW(MatchRecordDeserializer(ByteView(bytes).first(length)).Deserialize(), WireError)
            << length;
    }
    Bytes corrupt = bytes;
    // Overwrites 4000 bytes from the middle on, so the record must be at least 8000 bytes long.
    // Its length stays the same, so here the contents alone must give the damage away.
    std::fill_n(corrupt.begin() + std::ssize(corrupt) / 2, 4000, 0xFF);
    EXPECT_THROW(MatchRecordDeserializer(corrupt).Deserialize(), WireError);
}

}  // namespace
}  // namespace velkor
