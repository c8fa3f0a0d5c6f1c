/*
 * Takes the race controllers through joining, countdown, racing and results, in the roles of
 * server, online client and offline race. A test builds a race from a RaceSetup, adds cars, starts
 * it and steps the world, then reads the race state, the outcomes raised and the notes that
 * RaceWatcher took of what the player was shown. Taking the notes also clears them, so tests take
 * them once just to drop what came before. Where a server and a client are needed, both run in the
 * same world, and the test carries inputs and states between them by hand.
 */
#include "car/physics/layer_assigner.h"
#include "engine/core/wall_clock.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/controllers/game_controller_factory.h"
#include "race/controllers/race_features.h"
#include "race/match/race_outcome.h"
#include "tests/race/race_test_base.h"
#include "tests/race/race_watcher.h"
#include "track/race_line_tracker.h"
#include "track/track_controller.h"
#include "track/track_library.h"

namespace velkor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Layers for the server's track and cars apart from the client's, so that the two races can stand
// in the same place without their cars hitting each other.
class ServerLayers final : public ILayerAssigner {
public:
    int GetTrackLayer() const override { return 20; }
    int GetCarColliderLayer() const override { return 21; }
};

class RaceControllerTest : public RaceTest {
public:
    // The local player's car is driven by a bot's input, so races can run to the end with nobody
    // at the controls.
    RaceControllerTest() { client.inputHandlerFactory = std::make_shared<BotInputHandlerFactory>(); }

    ACircuitGameController& CreateServer(int laps = 1) {
        RaceSetup setup = MakeSetup(RaceRole::Server, laps);
        setup.layerAssigner = std::make_shared<ServerLayers>();
        return CreateRace(setup);
    }

    void AddBot(AGameController& race, ClientId id, int slot, float difficulty = 1.0f) const {
        race.AddBotCar(id, Driver(), slot, BotBehaviourConfig::Lerp(difficulty),
                       BotProfileConfig::Standard("bot"));
    }

    /// Runs a server and the client of car 11 side by side, as their matches would, with no delay between
    /// them.
    bool RunLinkedUntil(AGameController& server, AGameController& race,
                        const std::function<bool()>& condition) {
        // The order is that of a match: the client's inputs go to the server, the server's state
        // comes back, and then the condition is looked at. All three happen on every fifth frame
        // only, so the condition may have held for up to four frames when this returns.
        return RunUntil(
            [&] {
                if (Time::FrameCount() % 5 != 0) return false;
                race.AllCars().at(11)->InputBuffer().Drain(
                    [&](std::span<const UserInput> sent) { server.ServerReceiveInputs(11, sent); });
                // States stop once the server's race is over, so a test has to hand over the final
                // one itself, through SyncRaceEnd for instance.
                if (!server.CurrentState().IsOver()) race.SyncRaceState(OverTheWire(server.CurrentState()));
                return condition();
            },
            200.0);
    }

    /// Stands the car on its last lap, a little short of the line and to one side of the centre.
    static void PlaceBeforeTheLine(ACircuitGameController& race, ClientId id, float metres, float aside) {
        ICar& car = *race.AllCars().at(id);
        // Measures back from the line's first point. The offset aside is turned with the track, so
        // a positive one lies to the right of the driving direction.
        const TrackPoint at = car.CenterTrack().GetPointBehind(metres, 0, 0.0f);
        const Quaternion rotation = Quaternion::LookRotation(at.direction);
        car.Reset(at.point + rotation * Vector3{aside, 0.0f, 0.0f}, rotation);
        // A car that has not crossed the line yet is on lap -1. On lap 0 the next crossing
        // completes a lap instead of starting one, which in a one-lap race is the finish.
        race.CurrentState().FindCar(id)->lap = 0;
    }

    // Needs a race whose visuals come from the watcher; for another kind the cast throws
    // std::bad_cast.
    static WatchedCarVisual& VisualOf(const ACircuitGameController& race, ClientId id) {
        return dynamic_cast<WatchedCarVisual&>(*race.FindCarVisual(id));
    }

    /// Keeps every outcome that `race` raises.
    std::vector<RaceOutcome>& Outcomes(AGameController& race) {
        // To be called before the race can end, since earlier outcomes are missed. The list
        // returned is the live one and grows as outcomes come. A second call replaces the
        // subscription but keeps the outcomes so far.
        _outcomeSubscription =
            race.RaceEnded.Subscribe([this](const RaceOutcome& outcome) { _outcomes.push_back(outcome); });
        return _outcomes;
    }

    RaceWatcher watcher{client};

private:
    std::vector<RaceOutcome> _outcomes;
    // Declared after the list that its callback fills, so it is destroyed first.
    Subscription _outcomeSubscription;
};

TEST_F(RaceControllerTest, TheFactoryNamesItsControllersAndNeedsAMakerForTheTutorial) {
    const UniqueId id("00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(GameControllerFactory().Create(GameMode::TimeTrial, id, true).Owner().Name(),
              "OnServer-00112233-4455-6677-8899-aabbccddeeff-TimeTrial");
    EXPECT_THROW(GameControllerFactory().Create(GameMode::Tutorial, id, false), std::out_of_range);
}

TEST_F(RaceControllerTest, RefusesCarsThatDoNotFitAndAbortsWhenTheLastLeaves) {
    auto& race = CreateServer();
    // Slots run from 0 to 7, so the first number on either side is refused.
    EXPECT_FALSE(race.AddCar(1, Driver(), -1));
    EXPECT_FALSE(race.AddCar(1, Driver(), 8));
    for (ClientId id = 0; id < 8; ++id) {
        EXPECT_TRUE(race.AddCar(id, Driver(), id));
        // The same id again, and in a slot that is now taken.
        EXPECT_FALSE(race.AddCar(id, Driver(), id));
        // One bit for each car: car 3 has 8, car 7 has 128.
        EXPECT_EQ(race.AllCars().at(id)->BitId(), 1u << id);
    }
    EXPECT_FALSE(race.AddCar(8, Driver(), 0));

    for (ClientId id = 0; id < 8; ++id) {
        // Checked before each removal, so that one remaining car is seen to keep the race waiting.
        // Only the last one to leave aborts it, and the StartRace that follows must not bring it
        // back.
        Step();
        EXPECT_EQ(race.CurrentState().currentState, State::Waiting);
        race.RemoveCar(id);
    }
    race.StartRace();
    EXPECT_EQ(race.CurrentState().currentState, State::Aborted);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(RaceControllerTest, GivesUpWaitingAfterAMinuteAndCanBeReleasedTwice) {
    // Held by a Ref and not a plain reference, because it is asked after the release whether the
    // race is still there.
    const Ref<AGameController> race = CreateServer();
    // The minute counts from the first car and not from the making of the race: at 64.9 s in all
    // it still waits, and at 65.1 s it has given up.
    Run(5.0);
    race->AddCar(11, Driver(), 0);
    Run(59.9);
    EXPECT_EQ(race->CurrentState().currentState, State::Waiting);
    Run(0.2);
    EXPECT_EQ(race->CurrentState().currentState, State::Aborted);

    race->Release();
    race->Release();
    Step();
    EXPECT_FALSE(race);
    EXPECT_THAT(SceneObject::Roots(), IsEmpty());
}

TEST_F(RaceControllerTest, CarsAndTheCountdownWaitForTheScenesAndThenPlayInOrder) {
    // With the scenes a second late, the calls below come before the race can carry them out. They
    // must be kept and done in order later, which is why no car is there yet.
    watcher.loadSeconds = 1.0f;
    auto& race = CreateRace(MakeSetup(RaceRole::OnlineClient));
    race.AddCar(12, Driver(), 1);
    race.AddCar(13, Driver(), 2);
    race.AddLocalPlayerCar(11, Driver(), 0, 0.0f);
    // Leaves before its car was made, so no "joined 13" may turn up in the notes.
    race.RemoveCar(13);
    race.StartCountDownClient([&] { race.StartRace(); }, 8.0f);
    // A second countdown is ignored while the first is pending; its callback fails the test if it
    // runs.
    race.StartCountDownClient([] { FAIL(); }, 1.0f);
    EXPECT_THAT(race.AllCars(), IsEmpty());

    // One second of loading and eight of countdown put the start at 9 s. The checks fall at 5.9 s,
    // at 8.9 s, still in the countdown, and at 9.1 s, in the race.
    Run(5.9);
    EXPECT_THAT(watcher.Take(), ElementsAre("shot 20", "joined 12", "joined 11", "countdown 8", "shot 2"));
    EXPECT_TRUE(race.AllCars().at(12)->HasFollower());
    Run(3.0);
    EXPECT_THAT(watcher.Take(), ElementsAre("shot 1.1", "shot 1.1", "race camera"));
    EXPECT_EQ(race.CurrentState().currentState, State::Countdown);
    Run(0.2);
    EXPECT_EQ(race.CurrentState().currentState, State::InRace);
    race.RemoveCar(12);
    Step(2);
    EXPECT_THAT(watcher.Take(), ElementsAre("music", "left 12"));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(RaceControllerTest, ALateCountdownSkipsTheShotsThatItHasNoTimeFor) {
    const std::vector<std::pair<float, std::vector<std::string>>> cases = {
        {2.5f, {"countdown 2.5", "shot 2", "shot 1.1", "race camera", "music", "go"}},
        {0.5f, {"countdown 0.5", "race camera", "music", "go"}},
        {0.0f, {"race camera", "go"}},
    };
    // With 2.5 s left the two shorter shots still play, with 0.5 s just the race camera comes, and
    // with none left there is neither a countdown nor music. The callback must run in all three
    // cases.
    for (const auto& [seconds, expected] : cases) {
        auto& race = CreateRace(MakeSetup(RaceRole::OnlineClient));
        watcher.Take();
        bool ended = false;
        race.StartCountDownClient([&] { ended = true; }, seconds);
        Run(seconds + 0.1);
        auto notes = watcher.Take();
        // Added after the watcher's notes, so "go" tells that the callback ran but not when.
        if (ended) notes.push_back("go");
        EXPECT_EQ(notes, expected);
        race.Release();
    }
}

TEST_F(RaceControllerTest, TheRaceEndsTenSecondsAfterTheFirstCarFinishes) {
    auto& race = CreateServer();
    // No inputs are sent for this car, so it stays behind while the bot finishes and sets the ten
    // seconds going.
    race.AddCar(11, Driver(), 0);
    AddBot(race, 12, 1);
    race.StartCountDownServer([&] { race.StartRace(); }, 1.0f);
    const RaceState& state = race.CurrentState();
    ASSERT_TRUE(RunUntil([&] { return state.IsOver(); }, 200.0));

    ASSERT_THAT(state.EndLapTimesOf(12), SizeIs(1));
    // In a race of one lap, the bot's lap time is also the race time at its finish, to which the
    // wait is added.
    EXPECT_NEAR(state.raceTime, state.EndLapTimesOf(12)[0] + 10.0f, 0.05f);
    EXPECT_THAT(state.EndLapTimesOf(11), IsEmpty());
    EXPECT_EQ(state.FindCar(11)->rank, 2);
}

TEST_F(RaceControllerTest, TheServerDrivesAPlayersCarByInputsOnlyInTheRaceAndByAIWhenAsked) {
    auto& race = CreateServer();
    race.AddCar(11, Driver(), 0);
    const ICar& car = *race.AllCars().at(11);
    std::uint32_t tick = 0;
    // Sends 50 inputs, a second's worth of steps. The tick runs on from one call to the next, so a
    // later batch is newer than the earlier one.
    const auto sendFullThrottle = [&] {
        std::vector<UserInput> inputs;
        for (int i = 0; i < 50; ++i) inputs.push_back({.tick = ++tick, .thrust = 1.0f});
        race.ServerReceiveInputs(11, inputs);
    };
    // An empty batch and a batch for a car that is not in the race must both be passed over.
    race.ServerReceiveInputs(11, {});
    race.ServerReceiveInputs(99, std::array{UserInput()});
    sendFullThrottle();
    EXPECT_LT(car.Speed(), 0.5f);

    // The AI is given the car before the start but must hold it until the race begins.
    race.SwitchToAI(11, 0.0f, false);
    Run(1.0);
    EXPECT_LT(car.Speed(), 0.5f);
    race.StartRace();
    Run(2.0);
    EXPECT_GT(car.Speed(), 2.0f);
    // Under the AI the car collides with others; handed back to the player, it does not.
    EXPECT_FALSE(car.IgnoreCarToCarCollision());

    race.SwitchToPlayer(11);
    sendFullThrottle();
    Run(1.0);
    // The second batch carries the ticks 51 to 100, so 100 shows that it was taken to its end.
    EXPECT_EQ(race.CurrentState().FindCar(11)->state->tick, 100u);
    EXPECT_TRUE(car.IgnoreCarToCarCollision());
}

TEST_F(RaceControllerTest, AnOnlineClientFollowsItsServerToTheResults) {
    auto& server = CreateServer(2);
    auto& race = CreateRace(MakeSetup(RaceRole::OnlineClient, 2));
    server.AddCar(11, Driver(), 0);
    AddBot(server, 12, 7, 0.5f);
    race.AddLocalPlayerCar(11, Driver("Me"), 0, 0.0f);
    race.AddCar(12, Driver("Bot"), 7);
    // The server starts 0.2 s before the client, which must follow its cars to within a metre all
    // the same.
    server.StartCountDownServer([&] { server.StartRace(); }, 0.8f);
    race.StartCountDownClient([&] { race.StartRace(); }, 1.0f);

    ASSERT_TRUE(RunLinkedUntil(server, race, [&] { return race.CurrentState().raceTime > 10.0f; }));
    for (const ClientId id : {11, 12}) {
        EXPECT_LT(Distance(race.AllCars().at(id)->Rb().position, server.AllCars().at(id)->Rb().position),
                  1.0f);
    }
    // Drops the notes up to here, so the list below holds just the end of the race.
    watcher.Take();
    ASSERT_TRUE(RunLinkedUntil(server, race, [&] { return server.CurrentState().IsOver(); }));
    EXPECT_THAT(watcher.Take(), ElementsAre("lap 2/2", "finished screen", "end camera", "position 1"));

    RaceState last = OverTheWire(server.CurrentState());
    // A car that the client never had. It must not become a third driver in the results, and in
    // the state it gets a placeholder where the known cars get their names.
    last.carStates[99] = std::make_shared<RaceCarState>(RaceCarState{.clientId = 99});
    const std::vector<DriverInfo> drivers = race.SyncRaceEnd(last);
    ASSERT_THAT(drivers, SizeIs(2));
    EXPECT_EQ(drivers[0].finalPosition, 1);
    EXPECT_THAT(drivers[0].lapTimes, ElementsAre(testing::Gt(20.0f), testing::Gt(20.0f)));
    EXPECT_EQ(last.FindCar(12)->name, "Bot");
    EXPECT_EQ(last.FindCar(99)->name, "-------");
    EXPECT_EQ(race.RaceAnalyticsData().raceQualityData.finalPlacementServer, 1);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(RaceControllerTest, AnOnlineClientShowsTheLapTimesThatTheServerRecords) {
    // The server starts ahead of the client and hears of each crossing late, so the two count laps apart.
    auto& server = CreateServer(3);
    auto& race = CreateRace(MakeSetup(RaceRole::OnlineClient, 3));
    server.AddCar(11, Driver(), 0);
    AddBot(server, 12, 7, 0.0f);  // far behind, so that the race goes on after the player's finish
    race.AddLocalPlayerCar(11, Driver("Me"), 0, 0.0f);
    race.AddCar(12, Driver("Bot"), 7);
    server.StartCountDownServer([&] { server.StartRace(); }, 0.8f);
    race.StartCountDownClient([&] { race.StartRace(); }, 1.0f);
    const bool shown = RunLinkedUntil(server, race, [&] { return watcher.lastLapsShown.size() == 3; });
    ASSERT_TRUE(shown);
    // The player finishes first and the server's race goes on, so its records are read once that
    // race is over too.
    ASSERT_TRUE(RunLinkedUntil(server, race, [&] { return server.CurrentState().IsOver(); }));

    const std::vector<float> recorded = server.CurrentState().raceEndLapTimes->at(11);
    // Compared exactly: the client has to show the server's own numbers, as times from its own
    // count would differ.
    EXPECT_EQ(watcher.lastLapsShown, recorded);
    EXPECT_EQ(watcher.bestLapShown, *std::ranges::min_element(recorded));
    EXPECT_EQ(watcher.timerResets, 3) << "the clock starts again at each line, and runs on from there";
}

TEST_F(RaceControllerTest, ACorrectedCarTakesTheServersProgressUnlessThatIsOutOfRange) {
    auto& race = CreateRace(MakeSetup(RaceRole::OnlineClient, 3));
    race.AddLocalPlayerCar(11, Driver(), 0, 0.0f);
    race.StartRace();
    // Sends a server state that holds just this car's progress, marks the car as corrected, and
    // gives the lap that it has a step later.
    const auto correct = [&](int lap, int checkpoint) {
        RaceState state;
        state.carStates[11] = std::make_shared<RaceCarState>(
            RaceCarState{.lap = lap, .clientId = 11, .checkpoint = checkpoint});
        race.SyncRaceState(state);
        // Stands for a correction of the car's position, which is when the server's progress is
        // taken over.
        race.AllCars().at(11)->SetReconciliateFlagCache(true);
        Step();
        return race.CurrentState().FindCar(11)->lap;
    };
    // Checkpoint 77 and then the largest lap number are each out of range, so the car stays on lap
    // -1. The last call has both in range and is taken.
    EXPECT_EQ(correct(2, 77), -1);
    EXPECT_EQ(correct(std::numeric_limits<int>::max(), 4), -1);
    EXPECT_EQ(correct(1, 4), 1);

    // No car 99 is in the race, so its ability is refused. The next line destroys an ability that
    // was not made here, which must pass without an error.
    EXPECT_FALSE(race.AbilityRace()->OnReceiveUseAbility(0, 20, 0.0f, 99, {}));
    race.AbilityRace()->OnReceiveDestroyAbilityClient(21);
    RaceState aborted = OverTheWire(race.CurrentState());
    // The race was left before a lap was done, so the driver is listed without lap times.
    EXPECT_THAT(race.SyncRaceEnd(aborted).at(0).lapTimes, IsEmpty());
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(RaceControllerTest, APhotoFinishHoldsTheCloseCarsUntilTheOfficialResult) {
    auto& race = CreateRace(MakeSetup(RaceRole::OnlineClient));
    race.AddLocalPlayerCar(11, Driver(), 0, 0.0f);
    for (const ClientId id : {12, 13}) race.AddCar(id, Driver(), id - 11);
    race.StartRace();
    // The first two cars are 2 m apart along the track and the third is 28 m behind them, too far
    // to be held with them.
    PlaceBeforeTheLine(race, 11, 10.0f, 0.0f);
    PlaceBeforeTheLine(race, 12, 12.0f, 1.0f);
    PlaceBeforeTheLine(race, 13, 40.0f, 0.0f);
    watcher.Take();
    Step();
    const WatchedCarVisual& local = VisualOf(race, 11);
    const WatchedCarVisual& rival = VisualOf(race, 12);
    ASSERT_TRUE(local.run && rival.run);
    EXPECT_NEAR(Distance(local.run->finalPos, rival.run->finalPos), 2.5f, 0.01f);
    EXPECT_FALSE(VisualOf(race, 13).run->closeBy);

    RaceState official = OverTheWire(race.CurrentState());
    // The official result puts the rival first, although the player's car stood nearer the line on
    // this client.
    for (const auto& [id, rank] : {std::pair{12, 1}, {11, 2}}) {
        official.FindCar(id)->finished = true;
        official.FindCar(id)->rank = rank;
    }
    race.SyncRaceState(official);
    // The cars are still held 0.9 s after the official result and run by 1.1 s.
    Run(0.9);
    EXPECT_FALSE(local.running);
    Run(0.2);
    EXPECT_TRUE(local.running && rival.running && VisualOf(race, 13).running);
    // Measured along the player's final direction, the rival stands about 2 m in front, as the
    // official order has it.
    EXPECT_NEAR(Dot(rival.run->finalPos - local.run->finalPos, local.run->finalPosDir), 2.0f, 0.3f);

    // The server's last state comes while the photo finish plays; the results wait for it to end.
    const std::vector<RaceOutcome>& outcomes = Outcomes(race);
    official.currentState = RaceState::State::Finished;
    race.ConcludeRace(official);
    // The photo finish is still on at 6.8 s and over at 7.0 s. Only then may the outcome be
    // raised.
    Run(6.8);
    EXPECT_THAT(watcher.Take(), testing::IsSupersetOf({"photo camera", "finished screen", "position 2"}));
    EXPECT_TRUE(race.PhotoFinishRace()->IsOnPhotoFinish());
    EXPECT_THAT(outcomes, IsEmpty());
    Run(0.2);
    EXPECT_FALSE(race.PhotoFinishRace()->IsOnPhotoFinish());
    ASSERT_THAT(outcomes, SizeIs(1));
    EXPECT_TRUE(outcomes[0].photoFinish);
    EXPECT_EQ(outcomes[0].Find(11)->position, 2);
    // Concluding again must not raise a second outcome; `outcomes` is the live list and would show
    // it.
    race.ConcludeRace(official);
    EXPECT_THAT(outcomes, SizeIs(1));
}

TEST_F(RaceControllerTest, AnOfflinePhotoFinishIsSettledByTheRaceItself) {
    auto& race = CreateRace(MakeSetup(RaceRole::Offline));
    race.AddLocalPlayerCar(11, Driver(), 0, 0.0f);
    AddBot(race, 12, 1);
    race.StartRace();
    PlaceBeforeTheLine(race, 11, 10.0f, -2.0f);
    PlaceBeforeTheLine(race, 12, 12.0f, 2.0f);
    const std::vector<RaceOutcome>& outcomes = Outcomes(race);
    ASSERT_TRUE(RunUntil([&] { return race.CurrentState().IsOver(); }));
    EXPECT_TRUE(VisualOf(race, 11).running && VisualOf(race, 12).running);
    Step();
    ASSERT_THAT(outcomes, SizeIs(1));
    const RaceOutcome::Racer& local = *outcomes[0].Find(11);
    // Either car may win, so just the sum is fixed: one is first and the other second.
    EXPECT_EQ(local.position + outcomes[0].Find(12)->position, 3);
    EXPECT_TRUE(local.finished);
    EXPECT_GT(local.maxSpeed, 1.0f);
}

TEST_F(RaceControllerTest, APressedAbilityGoesOutToTheMatchAndShowsWhenItComesBack) {
    auto& race = CreateRace(MakeSetup(RaceRole::Offline, 9));
    race.AddLocalPlayerCar(11, Driver(), 0, 0.0f);
    IAbilityRace& abilities = *race.AbilityRace();
    // Takes the part of the match and sends the press straight back as a received ability from car
    // 11.
    abilities.OnPlayerPressAbility([&](int slot) { abilities.OnReceiveUseAbility(slot, 12, 0.0f, 11, {}); });
    race.StartRace();
    watcher.Take();
    // Pressed without energy, which must do nothing. The same press below works once the energy is
    // full.
    watcher.hud.versus->OnAbilitySent(0);
    EXPECT_THAT(watcher.Take(), IsEmpty());

    ASSERT_TRUE(RunUntil([&] { return race.CurrentState().FindCar(11)->energy >= 1.0f; }, 200.0));
    const ICar& car = *race.AllCars().at(11);
    watcher.hud.versus->OnAbilitySent(0);
    Step(5);
    EXPECT_THAT(watcher.Take(), testing::IsSupersetOf({"ability 11", "nitro true"}));
    // The ability has to show both in the factor and in the top speed worked out from it.
    EXPECT_GT(car.CurrentState().statsFactor.uTopSpeed, 1.0f);
    EXPECT_GT(car.CurrentCarInfo().topSpeed, car.BaseCarInfo().topSpeed);
    Run(10.0);
    EXPECT_THAT(watcher.Take(), Contains("nitro false"));
}

TEST_F(RaceControllerTest, ATimeTrialTimesEachLapAndStopsTheCarAtTheEnd) {
    auto& race = CreateRace(MakeSetup(RaceRole::Offline, 2, GameMode::TimeTrial));
    race.AddLocalPlayerCar(11, Driver(), 0, 0.0f);
    race.StartCountDownClient([&] { race.StartRace(); }, 4.0f);
    const std::vector<RaceOutcome>& outcomes = Outcomes(race);
    ASSERT_TRUE(RunUntil([&] { return race.CurrentState().IsOver(); }, 200.0));

    // The race ends by itself, once.
    Run(1.0);
    ASSERT_THAT(outcomes, SizeIs(1));
    ASSERT_THAT(outcomes[0].drivers, SizeIs(1));
    const DriverInfo& result = outcomes[0].drivers[0];
    EXPECT_THAT(watcher.Take(), ElementsAre("countdown 4", "music", "lap 2/2", "finished panel", "results"));
    EXPECT_EQ(result.finalPosition, 1);
    ASSERT_THAT(result.lapTimes, SizeIs(2));
    // The race ends as the last lap does, with no wait for others, so the laps add up to the race
    // time.
    EXPECT_NEAR(result.lapTimes[0] + result.lapTimes[1], race.CurrentState().raceTime, 0.01f);
    EXPECT_EQ(outcomes[0].Find(11)->BestLap(), std::ranges::min(result.lapTimes));
    EXPECT_FALSE(outcomes[0].aborted || outcomes[0].photoFinish);
    EXPECT_FALSE(race.AllCars().at(11)->Owner().GetComponent<ACarInputHandler>()->enabled);
    // A time trial has neither abilities nor emojis, and both accessors give null, which callers
    // have to expect.
    EXPECT_EQ(race.AbilityRace(), nullptr);
    EXPECT_EQ(race.EmojiRace(), nullptr);
}

TEST_F(RaceControllerTest, OnlyACarFarBehindTheNextGetsTheRubberBand) {
    auto& race = CreateRace(MakeSetup(RaceRole::Offline, 3));
    // Car 1 is 8 m behind car 0, and car 2 is 217 m behind car 1. Just the second gap is wide
    // enough for help.
    for (const auto& [id, metres] : {std::pair<ClientId, float>{0, 20.0f}, {1, 28.0f}, {2, 245.0f}}) {
        AddBot(race, id, id, 0.0f);
        PlaceBeforeTheLine(race, id, metres, 0.0f);
    }
    race.StartRace();
    Run(1.0);

    // The car's top speed now against its own without help, so 1 means no rubber band.
    const auto gain = [&](ClientId id) {
        const ICar& car = *race.AllCars().at(id);
        return car.CurrentCarInfo().topSpeed / car.BaseCarInfo().topSpeed;
    };
    EXPECT_FLOAT_EQ(gain(0), 1.0f);
    EXPECT_FLOAT_EQ(gain(1), 1.0f);
    EXPECT_FLOAT_EQ(gain(2), 1.0f + database->GetFirstTour()->config->rubberBand.aiStrength);
}

TEST_F(RaceControllerTest, ACarThatLingersAtTheEndOfAPointToPointTrackKeepsItsTime) {
    RaceSetup setup = MakeSetup(RaceRole::Offline, 3);
    // Changes the library's shared track in place, and does so before the race is made from it.
    // The track then ends at its last point and does not close into a circuit.
    std::const_pointer_cast<BuiltTrack>(Service<TrackLibrary>().Get(setup.track->sceneName))
        ->layout.isCircuit = false;
    auto& race = CreateRace(setup);
    for (const ClientId id : {11, 12}) {
        AddBot(race, id, id - 11, 0.0f);
        PlaceBeforeTheLine(race, id, 50.0f * (id - 10), 0.0f);
    }
    race.StartRace();
    Run(2.0);
    const RaceLine& line = *race.GetTrackController()->CenterLine();
    // One metre short of the line's last point. The car reaches the end at once, about 2 s into
    // the race, and then stays around there while the other drives on.
    PlaceBeforeTheLine(race, 11, line.SegmentLength(line.Count() - 1) + 1.0f, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return race.CurrentState().IsOver(); }));
    // Three laps were asked for, but a track from point to point gives a single time. It stays at
    // 2 s however long the race goes on.
    EXPECT_THAT(race.CurrentState().EndLapTimesOf(11), ElementsAre(testing::FloatNear(2.0f, 0.1f)));
}

TEST_F(RaceControllerTest, ACarThatLeavesTheWorldIsPutBackOnTheLine) {
    const auto reports = std::make_shared<HealthReports>();
    RaceSetup setup = MakeSetup(RaceRole::Offline);
    setup.healthReporter = reports;
    auto& race = CreateRace(setup);
    AddBot(race, 11, 0);
    ICar& car = *race.AllCars().at(11);
    const Vector3 start = car.Body().GroundPosition();

    // Far enough below the world for the floor check to report on the very next step.
    car.Reset(start.WithY(-15.5f), {});
    Step();
    EXPECT_THAT(reports->logIds, ElementsAre("HealthCheckWorldFloorPosition"));
    // Time for the car to settle after being put back, before the next check is tried.
    Run(2.0);
    car.Reset(start.WithY(500.0f), {});
    // High up, the car falls for 149 steps without a new report; the 150th, 3 s in, brings it. The
    // list still holds just the first report until then.
    Step(149);
    EXPECT_THAT(reports->logIds, SizeIs(1));
    Step();
    EXPECT_EQ(reports->logIds.back(), "HealthCheckInfiniteFalling");
    // Put back near where it started, and not left where it fell.
    EXPECT_LT(Distance(car.Body().GroundPosition(), start), 10.0f);
}

// A grounded car's steps must not count against a falling one's.
TEST_F(RaceControllerTest, EachCarKeepsItsOwnHealthChecks) {
    const auto reports = std::make_shared<HealthReports>();
    RaceSetup setup = MakeSetup(RaceRole::Offline);
    setup.healthReporter = reports;
    auto& race = CreateRace(setup);
    // This car stays on the ground while the other falls. With one counter for both, its steps
    // would shift the report away from the 150th step checked below.
    AddBot(race, 11, 0);
    AddBot(race, 12, 1);
    ICar& falling = *race.AllCars().at(12);
    falling.Reset(falling.Body().GroundPosition().WithY(500.0f), {});
    Step(149);
    EXPECT_THAT(reports->logIds, IsEmpty());
    Step();
    EXPECT_THAT(reports->logIds, ElementsAre("HealthCheckInfiniteFalling"));
}

TEST_F(RaceControllerTest, OnlyALongPauseTimesOut) {
    DateTime now = SystemUtcNow();
    // The source reads the local `now` by reference, so the real clock has to be put back before
    // the test returns.
    Service<WallClock>().SetSource([&] { return now; });
    int timeouts = 0;
    CreateRace(MakeSetup(RaceRole::OnlineClient)).OnTimeout.Connect([&] { ++timeouts; });
    // The limit lies between 9 s and 11 s. The count is not cleared between the two, so the 1
    // comes from the second pause alone.
    for (const auto& [seconds, expected] : {std::pair{9, 0}, {11, 1}}) {
        world.PauseChanged(true);
        // The clock moves while the world is paused and no step is run, so the length of a pause
        // has to come from the wall clock.
        now = now + TimeSpan::FromSeconds(seconds);
        world.PauseChanged(false);
        EXPECT_EQ(timeouts, expected);
    }
    Service<WallClock>().SetSource(SystemUtcNow);
}

}  // namespace
}  // namespace velkor
