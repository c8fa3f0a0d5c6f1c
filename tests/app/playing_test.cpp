/*
 * Plays whole races through the game's own input and checks what the player sees and keeps: online
 * races, time trials, lost connections, loading, shared seats and replays. GameTest runs the game
 * and the simulated venue together, so a test waits for a state with RacesFor, Reaches or Shows,
 * acts through keys and buttons, and waits again. Setting the line's cut flag takes the connection
 * away. For replays RecordedRace first has a racer drive a match at the venue, and the result of
 * that racer is what the replay must end with. The last test tries the race hosts alone.
 */
#include "data/config_database.h"
#include "data/remote/remote_records.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/http_client.h"
#include "engine/render/scene/camera.h"
#include "foundation/module_data.h"
#include "graphics/car/car_visual.h"
#include "metagame/economy/player_actions.h"
#include "net/record/record_persistence.h"
#include "screens/match/client_online_match.h"
#include "screens/match/game_room_handshake.h"
#include "screens/match/replay_player.h"
#include "screens/race/podium/podium_state.h"
#include "tests/app/game_test_base.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

using enum GameStateId;
using testing::Contains;
using testing::IsEmpty;

class PlayingTest : public GameTest {
public:
    bool HasPopUp() const { return game.Client().UI().popUpManager->IsShowing(); }
    UniqueId Track() const {
        return game.Client().Game().configDatabase->GetFirstTour()->config->tracks.front().trackId;
    }

    const PodiumStateParam& Result() const {
        return dynamic_cast<PodiumStateParam&>(*game.Client().UI().navigator->PeekStateParam(Podium));
    }
    int Place() const {
        return std::ranges::find(Result().drivers, Profile().publicId, &DriverInfo::publicId)->finalPosition;
    }

    static constexpr float SecondsUnderTheSettings = 5.0f;

    /// Opens the settings from the HUD, waits under them and closes them again.
    float RaceTimeUnderTheSettings() {
        ui.Click("Settings");
        EXPECT_TRUE(RunUntil([&] { return HasPopUp(); }));
        // Read once the pop-up is up, so that the time it takes to open is left out. A race that
        // waits gives 0, one that goes on about 5.
        const float before = game.Race()->CurrentState().raceTime;
        Run(SecondsUnderTheSettings);
        const float passed = game.Race()->CurrentState().raceTime - before;
        ui.TapKey(Key::Escape);
        EXPECT_TRUE(RunUntil([&] { return !HasPopUp(); }));
        return passed;
    }

    /// The record of a race of four that a racer of the simulated venue has driven.
    std::string RecordedRace() {
        const MatchSetupInfo match = game.Venue().CreateMatch(1, 4);
        HeadlessRacer& racer = game.Venue().Join(match, 0, {}, true);
        EXPECT_TRUE(game.Venue().RunUntil([&] { return racer.Result(); }));
        _recorded = &racer;
        // The record is a file of the racer's world, so that world is in scope while the path is
        // formed and the file is read.
        const World::Scope scope(racer.GetWorld());
        return Files::Read(LocalFileRecordPersistence(MatchRecorderClient::FileName).Path());
    }
    HeadlessRacer& RecordedRacer() const { return *_recorded; }

private:
    // Set by RecordedRace, which must run before RecordedRacer is asked; the venue's racer is only
    // pointed to, not owned.
    HeadlessRacer* _recorded = nullptr;
};

TEST_F(PlayingTest, AnOnlineRaceLeadsToThePodiumWithItsRewardsAndOnToTheNextTrack) {
    game.Start();
    ASSERT_TRUE(Reaches(TrackPreview, 5.0));
    const int races = Profile().RaceCount();
    const int trophies = Profile().GetActiveCarTrophies();

    ASSERT_TRUE(RacesFor(1.0f));
    const RaceCarState& car = *game.Race()->CurrentState().carStates.begin()->second;
    ASSERT_TRUE(RunUntil([&] { return car.energy > 0.5f; }));
    ui.TapKey(Key::Digit1);
    EXPECT_TRUE(RunUntil([&] { return car.abilitiesCooldown.at(0) > 0.0f; }, 1.0))
        << "the server has granted the nitro";

    ASSERT_TRUE(Reaches(RaceFinished));
    ASSERT_TRUE(
        RunUntil([&] { return ui.IsVisible("FinalPosition") && !ui.TextOf("FinalPosition").empty(); }));
    // Kept as text, because the label belongs to the finish screen and the server's rank is looked
    // up only after the podium has come.
    const std::string shown = ui.TextOf("FinalPosition");
    ASSERT_TRUE(Reaches(Podium));
    const int place =
        std::ranges::find(game.Venue().results.at(0).players, Profile().publicId, &PlayerEndState::publicId)
            ->rank;
    EXPECT_EQ(Place(), place);
    EXPECT_THAT(shown, testing::StartsWith(std::to_string(place)));

    // Trophies can be lost as well as won, but the car's count stops at zero: with 3 held and 5
    // lost the expected count is 0, not -2.
    const int won = MatchRewardCalculator::CalculateTrophiesWon(
        place, *game.Client().Game().configDatabase->GetFirstTour());
    // Granted as the race was settled; the series has no home to count it up.
    EXPECT_EQ(Profile().GetActiveCarTrophies(), std::max(0, trophies + won));
    EXPECT_EQ(Profile().RaceCount(), races + 1);

    EnterWhenItComes("general.continue");
    EnterWhenItComes("podium.claim");
    // The place's prize is shown in the summary, or, where it is a chest, opened.
    ASSERT_TRUE(RunUntil([&] { return game.Screen() == RewardsSummary || game.Screen() == Chest; }));
    if (game.Screen() == Chest) {
        ASSERT_TRUE(RunUntil([&] {
            for (const char* button : {"Tap area", "Continue"})
                if (ui.CanClick(button)) ui.Click(button);
            return game.Screen() == TrackPreview;
        }));
    } else {
        ASSERT_TRUE(RunUntil([&] { return ui.IsVisible("rewards.tap_to_continue"); }));
        ui.TapKey(Key::Enter);
    }
    ASSERT_TRUE(Reaches(TrackPreview, 30.0));
    // Track() is the first track of the first tour; the next match must be on another.
    EXPECT_NE(game.Venue().Server().ActiveMatches().begin()->second->Config().trackId, Track());
    EXPECT_TRUE(RacesFor(3.0f));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(PlayingTest, TheCarSteersTheWayTheKeySays) {
    // The rehearsal's own steering would act against the keys.
    game.isSteering = false;
    game.Start({.mode = RaceSeries::Mode::TimeTrial});
    ASSERT_TRUE(RacesFor(2.0f));
    for (const auto& [key, side] :
         {std::pair{Key::Right, 1.0f}, {Key::Left, -1.0f}, {Key::D, 1.0f}, {Key::A, -1.0f}}) {
        // The car's right before the key goes down is the measure. Turning by an angle makes the
        // dot product of the new forward with it the sine of that angle, so 0.03 asks for about
        // 1.7 degrees; side flips the sign for left turns.
        const Vector3 right = game.PlayerCar()->GetTransform().Right();
        Service<Input>().PressKey(key);
        Run(0.7);
        Service<Input>().ReleaseKey(key);
        EXPECT_GT(side * Dot(game.PlayerCar()->GetTransform().Forward(), right), 0.03f);
        Run(0.5);
    }
}

TEST_F(PlayingTest, TheCameraAndEveryCarGlideBetweenFixedStepsOnARoughLine) {
    frameSeconds = 1.0 / 60.0;
    game.Line() = RoughLine(0.1, 0.05f);
    game.Start();
    ASSERT_TRUE(RacesFor(4.0f));

    std::vector<const Transform*> watched{&SceneObject::FindWithTag(Camera::MainTag)->GetTransform()};
    for (CarVisual* car : game.Race()->Owner().GetComponentsInChildren<CarVisual>())
        watched.push_back(&car->GetTransform());
    ASSERT_EQ(watched.size(), 7u);
    std::vector<std::vector<Vector3>> paths(watched.size());
    for (int frame = 0; frame < 1200; ++frame) {
        Step();
        for (size_t i = 0; i < watched.size(); ++i) paths[i].push_back(watched[i]->Position());
    }

    // Whatever moved only in fixed steps would jerk by over half a metre in every third frame.
    for (const auto& path : paths) {
        std::vector<float> jerks;
        // The change between two successive movements: steady motion gives 0 at any speed, while
        // positions 0, 1, 1 along a line give 1.
        for (size_t i = 2; i < path.size(); ++i)
            jerks.push_back(Distance(path[i] - path[i - 1], path[i - 1] - path[i - 2]));
        std::ranges::sort(jerks);
        // 1200 positions give 1198 jerks, so index 1138 is tested and the 59 above it may be
        // larger. A jerk in every third frame would be far more than those.
        EXPECT_LT(jerks[jerks.size() * 95 / 100], 0.05f);
    }
}

TEST_F(PlayingTest, ATimeTrialKeepsTheBestLap) {
    game.Start({.mode = RaceSeries::Mode::TimeTrial});
    ASSERT_TRUE(RacesFor(1.0f));
    game.Client().Game().Actions().SetBestTime(Track(), Profile().activeCarId, 1000.0f);  // to beat
    ASSERT_TRUE(RunUntil([&] { return HasPopUp(); }, LongestRaceSeconds));
    Run(1.0);
    // Below 90 the time cannot be the 1000 seconds set above, so the lap driven has replaced it.
    EXPECT_THAT(Profile().GetBestTime(Track()), testing::AllOf(testing::Gt(15.0f), testing::Lt(90.0f)));
    EnterWhenItComes("general.continue");
    EXPECT_TRUE(RacesFor(1.0f));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(PlayingTest, GivingUpSetsNoTimeAndStartsTheNextRace) {
    game.Start({.mode = RaceSeries::Mode::TimeTrial});
    ASSERT_TRUE(RacesFor(3.0f));
    ASSERT_EQ(Profile().GetBestTime(Track()), 0.0f) << "a new player has no time";
    ui.TapKey(Key::Escape);
    EnterWhenItComes("Yes");
    // The race given up had passed 3 seconds, so a time of exactly 0 belongs to a new one that is
    // yet to start.
    ASSERT_TRUE(RunUntil([&] { return game.Race() && game.Race()->CurrentState().raceTime == 0.0f; }, 10.0));
    EXPECT_EQ(Profile().GetBestTime(Track()), 0.0f);
    EXPECT_TRUE(RacesFor(1.0f));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(PlayingTest, ATimeTrialWaitsUnderItsPromptAndSetsNoLapMeanwhile) {
    game.Start({.mode = RaceSeries::Mode::TimeTrial});
    ASSERT_TRUE(RacesFor(3.0f));
    ASSERT_EQ(Profile().GetBestTime(Track()), 0.0f) << "a new player has no time";
    const RaceCarState& car = *game.Race()->CurrentState().carStates.begin()->second;
    ui.TapKey(Key::Escape);
    ASSERT_TRUE(ui.IsVisible("No"));
    // Copied values, since car is a reference into the running race and would show any change on
    // both sides of the comparison.
    const int lap = car.lap;
    const float lapTime = car.lapTime;
    const float raceTime = game.Race()->CurrentState().raceTime;
    const Vector3 position = game.PlayerCar()->GetTransform().Position();

    // 400 seconds are more than four times the 90 that bound a lap in the best-lap test above, so
    // a race still running underneath would have finished laps.
    Run(LongestRaceSeconds);
    EXPECT_EQ(car.lap, lap);
    EXPECT_EQ(car.lapTime, lapTime);
    EXPECT_EQ(game.Race()->CurrentState().raceTime, raceTime);
    EXPECT_EQ(game.PlayerCar()->GetTransform().Position(), position);
    EXPECT_EQ(Profile().GetBestTime(Track()), 0.0f);

    ui.Click("No");
    EXPECT_TRUE(RacesFor(raceTime + 1.0f)) << "the race goes on once the prompt has gone";
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(PlayingTest, ATimeTrialWaitsUnderItsSettingsAndGoesOnOnceTheyClose) {
    game.Start({.mode = RaceSeries::Mode::TimeTrial});
    ASSERT_TRUE(RacesFor(3.0f));
    const float raceTime = game.Race()->CurrentState().raceTime;
    EXPECT_EQ(RaceTimeUnderTheSettings(), 0.0f);
    EXPECT_TRUE(RacesFor(raceTime + 1.0f));
}

TEST_F(PlayingTest, AnOnlineRaceGoesOnUnderItsSettings) {
    game.Start();
    ASSERT_TRUE(RacesFor(3.0f));
    // Five seconds of waiting must show as 4.5 to 5.5 seconds of race, because the server drives
    // on.
    EXPECT_NEAR(RaceTimeUnderTheSettings(), SecondsUnderTheSettings, 0.5f);
}

TEST_F(PlayingTest, ALostConnectionIsWaitedForAndTheRaceGoesOn) {
    game.Start();
    ASSERT_TRUE(RacesFor(3.0f));
    game.Line().cut = true;
    ASSERT_TRUE(Shows("Reconnecting"));
    // Restored while the game is still trying; left cut, the line leads to the message that the
    // next test waits for.
    game.Line().cut = false;
    ASSERT_TRUE(RunUntil([&] { return !HasPopUp(); }));
    ASSERT_TRUE(Reaches(Podium));
    EXPECT_EQ(Result().drivers.size(), 6u);
}

TEST_F(PlayingTest, AServerThatIsGoneGivesAMessageAndAWayOn) {
    game.Start();
    ASSERT_TRUE(RacesFor(3.0f));
    game.Line().cut = true;
    ASSERT_TRUE(Shows("408", 120.0));
    EXPECT_FALSE(ui.IsVisible("WaitPopUpView"));
    ui.Click("Ok");

    // The line is still cut when the first message is closed, so the next attempt fails as well
    // and has a message of its own. Only then is the line restored, and the second Ok leads to a
    // race.
    ASSERT_TRUE(Shows("out of reach"));
    game.Line().cut = false;
    EnterWhenItComes("Ok");
    EXPECT_TRUE(RacesFor(1.0f));
    EXPECT_FALSE(HasPopUp());
}

TEST_F(PlayingTest, AServerThatIsGoneBeforeTheCarsComeStillGivesTheMessage) {
    game.Start();
    ASSERT_TRUE(RunUntil([&] { return game.Race() != nullptr; }));
    game.Line().cut = true;
    ASSERT_TRUE(Shows("408", 120.0));
    // Confirms that the cut fell between the creation of the race and the arrival of its cars.
    EXPECT_FALSE(game.PlayerCar());
    game.Line().cut = false;
    EnterWhenItComes("Ok");
    EXPECT_TRUE(RacesFor(1.0f));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(PlayingTest, ARaceLeftWhileItsTrackLoadsTakesItsLoadingScreenAlong) {
    game.Start();
    ASSERT_TRUE(RunUntil([&] { return ui.IsVisible("RaceLoadingPopUpView"); }));
    ASSERT_NE(game.Screen(), TrackPreview) << "the track has loaded already";
    game.Client().Game().app->LoadMenu({});
    ASSERT_TRUE(RacesFor(1.0f));
    EXPECT_FALSE(ui.IsVisible("RaceLoadingPopUpView"));
}

TEST_F(PlayingTest, TheLoadingCardStaysTwoSecondsOfThePlayersTimeAfterTheTrackHasLoaded) {
    game.Start();
    ASSERT_TRUE(RunUntil([&] { return game.Screen() == TrackPreview; }));
    // A long frame, as the first that draws the track may be, longer than the game's clock counts.
    world.Tick(1.0);
    // The frame of 1.0 and these 0.8 seconds make 1.8, still short of two; the 0.3 below make 2.1.
    // If the long frame counted for less, the card would still be up at the second check.
    Run(0.8);
    EXPECT_TRUE(ui.IsVisible("RaceLoadingPopUpView")) << "for the player to read";
    Run(0.3);
    EXPECT_FALSE(ui.IsVisible("RaceLoadingPopUpView"));
}

TEST_F(PlayingTest, ASeatThatEverybodySharesIsRefusedUntilItsHolderHasGone) {
    // Turns off the replacing of an earlier connection, so that a second join for a taken seat is
    // refused.
    game.Venue().Server().joinReplacesConnection = false;
    MatchSetupInfo match = game.Venue().CreateMatch(1, 4);
    // The game asks for the very seat that the venue's racer takes on the next line.
    match.publicId = match.matchProfiles.front().publicId;
    SimulatedVenue::Racer& holder = game.Venue().Join(match, 0);
    ASSERT_TRUE(game.Venue().RunUntil([&] { return holder.Car(); }));

    game.Start({.mode = RaceSeries::Mode::TimeTrial});
    ASSERT_TRUE(RacesFor(0.0f));
    GameClient& client = game.Client();
    Await(client.ClearStage(0.0f));
    const auto join = [&] {
        return Await(ClientGameRoomHandshakeStarter(client.Game(), client.UI(),
                                                    ClientMatchDependencyInjection::Online(false, false))
                         .ConnectToGameRoom(match));
    };
    EXPECT_FALSE(join());
    holder.Client().Disconnect();
    Run(1.0);
    EXPECT_TRUE(join());
}

TEST_F(PlayingTest, ACancelledReplayClosesNoOtherPopUpWhenItsDownloadEnds) {
    struct SlowService : IHttpClient {
        // The task stays open until the test sets the answer, which puts the end of the download
        // at a moment of its choosing.
        Task<HttpResponse> Send(HttpRequest) override { return answer.GetTask(); }
        TaskSource<HttpResponse> answer;
    };
    const auto service = std::make_shared<SlowService>();
    world.Provide<IHttpClient>(service);
    game.Start({.mode = RaceSeries::Mode::TimeTrial});
    ASSERT_TRUE(RacesFor(1.0f));
    ModuleData::Load<ReplayServiceData>().downloadBase = "http://replays.example/";

    const std::string id = UniqueId::Generate().ToString();
    ReplayPlayer::Replay(id, id, game.Client().Game(), game.Client().UI());
    EnterWhenItComes("Ok");
    ASSERT_FALSE(HasPopUp());
    // Opens the give-up prompt of the race, so that another pop-up is up when the cancelled
    // download ends.
    ui.TapKey(Key::Escape);
    // The late answer may add its failure message on top; after that is closed the prompt with its
    // Yes must still be there.
    service->answer.SetResult({404});
    ASSERT_TRUE(Shows("Failed to load replay"));
    EnterWhenItComes("Ok");
    EXPECT_TRUE(ui.IsVisible("Yes"));
}

TEST_F(PlayingTest, AReplayEndsAsItsRaceDid) {
    const std::string record = RecordedRace();
    game.isSteering = false;
    game.Start({.replay = Bytes(record.begin(), record.end())});
    ASSERT_TRUE(Reaches(Podium));
    const HeadlessRacer& racer = RecordedRacer();
    // The rank is the one the racer itself was given, found by its client id in the result that
    // RecordedRace waited for.
    EXPECT_EQ(Place(), racer.Result()->FindCar(racer.Race()->LocalClientId())->rank);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(PlayingTest, AReplayWaitsUnderItsSettingsAndStillEndsAsItsRaceDid) {
    const std::string record = RecordedRace();
    game.isSteering = false;
    game.Start({.replay = Bytes(record.begin(), record.end())});
    ASSERT_TRUE(RacesFor(3.0f));
    EXPECT_EQ(RaceTimeUnderTheSettings(), 0.0f);
    ASSERT_TRUE(Reaches(Podium));
    const HeadlessRacer& racer = RecordedRacer();
    EXPECT_EQ(Place(), racer.Result()->FindCar(racer.Race()->LocalClientId())->rank);
}

TEST_F(PlayingTest, AnUnreadableRecordGivesAMessageAndThenARace) {
    const std::string_view garbage = "no record at all";
    game.Start({.replay = Bytes(garbage.begin(), garbage.end())});
    ASSERT_TRUE(Shows("Failed to load replay"));
    ui.Click("Ok");
    EXPECT_TRUE(RacesFor(1.0f));
}

using RaceHostTest = WorldTest;

TEST_F(RaceHostTest, TheLocalHostStartsARealServerOrSaysThatItCannot) {
    const UniqueId trackId = ConfigDatabase::BuiltIn()->GetFirstTour()->config->tracks.back().trackId;
    LocalRaceHost host;
    const MatchSetupInfo match = AwaitInRealTime(host.FindRace(trackId)).value();
    EXPECT_EQ(match.trackId, trackId);
    EXPECT_EQ(match.matchProfiles.size(), 6u);
    EXPECT_GT(match.port, 0);
    EXPECT_FALSE(AwaitInRealTime(host.FindRace(UniqueId::Generate())));

    // An IPv6 address has colons of its own, so brackets mark where it ends and a port may begin;
    // without a port 7777 is taken.
    EXPECT_EQ(Await(RemoteRaceHost("example.org:99").FindRace({}))->port, 99);
    EXPECT_EQ(Await(RemoteRaceHost("[::1]:7000").FindRace({}))->serverAddress, "::1");
    EXPECT_EQ(Await(RemoteRaceHost("[::1]").FindRace({}))->port, 7777);
    // Refused when the host is made: an empty address, a missing host or port, a port above 65535,
    // an unclosed bracket, text after it without a colon, and empty brackets.
    for (const char* address : {"", ":1", "host:", "host:70000", "[::1", "[::1]7000", "[]:1"})
        EXPECT_THROW(RemoteRaceHost{address}, std::invalid_argument) << address;
}

}  // namespace
}  // namespace velkor
