/*
 * Runs tutorial races offline and checks how the coach teaches, slows the race and reports
 * progress. Start builds the race with a match id that selects the script, then begins the
 * countdown. The Pupil plays until a condition holds, while Run lets time pass without any play,
 * which shows what waits for the player. Funnel records the reported steps in order.
 * TutorialOverlay uses a race without a script and calls the tips itself.
 */
#include "car/assists/hud_brake_assist.h"
#include "car/car.h"
#include "data/config_database.h"
#include "data/progression/tutorial_constants.h"
#include "engine/input/input.h"
#include "engine/io/preferences.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/controllers/race_features.h"
#include "race/offline/bot_race.h"
#include "screens/game/game_state.h"
#include "screens/race/tutorial/hud_tutorial_controller.h"
#include "screens/race/tutorial/tutorial_game_controller.h"
#include "services/analytics/velkor_analytics.h"
#include "services/preferences/velkor_app_preferences.h"
#include "tests/screens/race/hud_test_base.h"
#include "tests/screens/race/pupil.h"
#include "track/builder/track_layout.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using TutorialConstants::FirstRaceTutorialMatchId;
using TutorialConstants::IntroRaceTutorialMatchId;

// Turns the analytics calls into a list of words whose order the tests compare. Crashes have their
// own counter, because their number depends on the driving and would upset an exact list.
struct Funnel final : NullVelkorAnalytics {
    void TutorialStart() override { Note("start"); }
    void TutorialAcceleration() override { Note("speed"); }
    void TutorialCurve(int curve) override { Note(fmt::format("curve {}", curve)); }
    void TutorialBrake() override { Note("brake"); }
    void TutorialControl(ControlType old, ControlType chosen, bool) override {
        Note(old == chosen ? "kept" : "switched");
    }
    void TutorialCrashed(int) override { ++crashes; }
    void TutorialSecondRaceLoad() override { Note("load"); }
    void TutorialEnergy() override { Note("energy"); }
    void TutorialNitro() override { Note("nitro"); }
    void TutorialSecondRaceFirstLap(float) override { Note("first lap"); }
    void Note(std::string step) { steps.push_back(std::move(step)); }

    std::vector<std::string> steps;
    int crashes = 0;
};

class TutorialRace : public HudTest {
public:
    // The order matters: the analytics and client dependencies are in place before the race is set
    // up, and the cars join before the countdown that ends in StartRace. The last two steps let
    // the HUD come up before a test looks at it.
    void Start(UniqueId matchId, int laps) {
        game.analytics = funnel;
        const ConfigDatabase& database = *game.configDatabase;
        client.assistConfig = {game.configDatabase, &database.GetAssistConfig()};
        race = GameControllerFactory(TutorialGameController::MakerFor(*uiContext.navigator))
                   .Create(GameMode::Tutorial, matchId, false);
        Controller().SetTutorial(funnel);
        Controller().OnIntroFinished.Connect([this] { ++introsFinished; });
        race->SetClientOnlyDependencies(client);
        race->Setup(RaceSetup::For(database, database.TutorialTrack(),
                                   {.gameMode = GameMode::Tutorial,
                                    .matchId = matchId,
                                    .abilityConfig = database.GetGameData().Mode(GameMode::Versus).ability,
                                    .numberOfLaps = laps},
                                   RaceRole::Offline));
        // Answers a press on the spot, where an online race would have a server. Only a use that
        // the race accepts is noted, so an empty list means that the press was refused or never
        // came through.
        race->AbilityRace()->OnPlayerPressAbility([this](int slot) {
            if (race->AbilityRace()->OnReceiveUseAbility(slot, 99, NetTime::Time(), Player, {}))
                abilitiesSent.push_back(slot);
        });
        const DriverInfo driver{.playerName = "Noor",
                                .flagId = database.RandomFlag()->id,
                                .deck = BotRace::Deck(database, database.Cars()[0]->id)};
        race->AddLocalPlayerCar(Player, driver, 1, 0.0f);
        race->AddBotCar(Player + 1, driver, 0, DynamicBotBehaviourConfig::Offline(),
                        BotProfileConfig::Standard("defaultOffline"));
        race->StartCountDownClient([this] { race->StartRace(); }, 4.0f);
        Step(2);
    }

    // The condition is tested first, and the comma expression lets the pupil play only while it
    // does not hold. On the frame that ends the wait the pupil therefore does nothing. Gives up
    // and returns false after 200 seconds.
    bool PlayUntil(const std::function<bool()>& condition) {
        return RunUntil([&] { return condition() || (pupil.Play(&PlayerCar()), false); }, 200.0);
    }
    bool PlayToTip(std::string_view key) {
        return PlayUntil([&] { return ui.Shows(LocalizedText(key)); });
    }

    // The cast holds because Start creates the race with the tutorial controller's maker.
    TutorialGameController& Controller() const { return static_cast<TutorialGameController&>(*race); }
    ACarInputHandler& Handler() const { return *PlayerCar().Owner().GetComponent<ACarInputHandler>(); }
    float GameSpeed() const { return PlayerCar().deltaTimeMultiplier; }

    std::shared_ptr<Funnel> funnel = std::make_shared<Funnel>();
    Pupil pupil{ui};
    int introsFinished = 0;
};

TEST_F(TutorialRace, TheIntroHandsOverTheControlsOneByOneAndWaitsForEach) {
    Start(IntroRaceTutorialMatchId, 1);
    // Far longer than the four seconds of the countdown, so the race is seen to wait for the tap
    // and not for the clock.
    Run(20.0);
    EXPECT_EQ(race->CurrentState().currentState, RaceState::State::Countdown);
    EXPECT_FALSE(ui.IsVisible("Speed"));
    ui.Click("TapTip");

    ASSERT_TRUE(PlayToTip("tutorial.speed"));
    EXPECT_FALSE(Handler().CanSteer());
    ASSERT_TRUE(PlayToTip("tutorial.steer_keys"));
    EXPECT_TRUE(Handler().CanSteer());
    ASSERT_TRUE(PlayToTip("tutorial.brake"));
    EXPECT_FALSE(Handler().CanBreak());
    // Nobody plays during these 20 seconds. The race stays almost still, and the brake has been
    // handed over in the meantime.
    Run(20.0);
    EXPECT_EQ(GameSpeed(), 0.001f);
    EXPECT_TRUE(Handler().CanBreak());

    ASSERT_TRUE(PlayUntil([&] { return ui.IsVisible("OtherScheme"); }));
    // The pupil confirms with Enter without picking another scheme, which is why the funnel says
    // "kept".
    ASSERT_TRUE(PlayUntil([&] { return !ui.IsVisible("OtherScheme"); }));
    // Time for the speed to glide back to normal.
    Run(0.3);
    EXPECT_EQ(GameSpeed(), 1.0f);

    ASSERT_TRUE(PlayUntil([&] { return introsFinished == 1; }));
    EXPECT_THAT(funnel->steps, ElementsAre("start", "speed", "curve 0", "brake", "curve 1", "curve 2", "kept",
                                           "curve 3", "curve 4"));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(TutorialRace, ANewSchemeAppliesAtOnceAndTheRaceResumesAfterAMomentToReadIt) {
    Start(IntroRaceTutorialMatchId, 1);
    ASSERT_TRUE(PlayUntil([&] { return ui.IsVisible("OtherScheme"); }));
    Run(1.0);
    // The digit picks the other scheme and Enter confirms it.
    ui.TapKey(Key::Digit2);
    ui.TapKey(Key::Enter);
    EXPECT_EQ(game.preferences->SelectedControl(), ControlType::LeftRightOpposingSide);
    EXPECT_TRUE(ui.IsVisible("SteerLeft"));
    EXPECT_EQ(funnel->steps.back(), "switched");
    // The race still crawls 2.5 seconds after the choice and is back at full speed a second later,
    // so the pause for reading ends between the two.
    Run(2.5);
    EXPECT_EQ(GameSpeed(), 0.01f);
    Run(1.0);
    EXPECT_EQ(GameSpeed(), 1.0f);
}

TEST_F(TutorialRace, TheFirstRaceTeachesNitroAndRunsToItsEnd) {
    Start(FirstRaceTutorialMatchId, 2);
    ASSERT_TRUE(PlayToTip("tutorial.nitro"));
    EXPECT_THAT(race->CurrentState().FindCar(Player)->abilitiesCooldown, testing::SizeIs(1));
    // The car has its ability by now, but a press before the tip about using it must send nothing.
    ui.TapKey(Key::Digit1);
    EXPECT_THAT(abilitiesSent, IsEmpty());

    ASSERT_TRUE(PlayToTip("tutorial.nitro_use"));
    EXPECT_EQ(GameSpeed(), 0.001f);
    // The coach holds the race: its clocks and the energy bar wait with the cars.
    const RaceCarState& held = *race->CurrentState().FindCar(Player);
    // Copies of the values, since held refers to the live state and would always equal itself.
    const float lapClock = held.lapTime, raceClock = race->CurrentState().raceTime, energy = held.energy;
    Run(3.0);
    EXPECT_EQ(held.lapTime, lapClock);
    EXPECT_EQ(race->CurrentState().raceTime, raceClock);
    EXPECT_EQ(held.energy, energy);
    // The same key works now, although the race is held: the one accepted use is that of slot 0.
    ui.TapKey(Key::Digit1);
    EXPECT_THAT(abilitiesSent, ElementsAre(0));

    ASSERT_TRUE(PlayUntil([&] { return race->CurrentState().IsOver(); }));
    EXPECT_TRUE(race->CurrentState().FindCar(Player)->finished);
    EXPECT_THAT(funnel->steps, ElementsAre("load", "energy", "nitro", "first lap"));
    // The stored record must be the shortest of the player's laps in this race.
    EXPECT_EQ(Service<Preferences>().GetFloat("bestLapTimeacademy"),
              std::ranges::min(race->CurrentState().EndLapTimesOf(Player)));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(TutorialRace, ACoachsHoldStopsACarOnTheGrassWhereItIsAndItDrivesOnAsItWas) {
    Start(FirstRaceTutorialMatchId, 2);
    ASSERT_TRUE(PlayUntil([&] { return race->CurrentState().raceTime > 2.0f; }));
    // Off the road at speed, where the grass slows a car down hardest.
    ICar& car = PlayerCar();
    constexpr int Grass = static_cast<int>(TrackSurface::Grass);
    // Shifts the car to its right by a quarter of a unit at a time, at most 20 units in all, and
    // steps after each shift so that the surface under it is found anew.
    for (int step = 0; step < 80 && car.CurrentSurfaceId() != Grass; ++step) {
        car.Rb().position += car.Body().Right() * 0.25f;
        car.Body().SyncToRigidBody(car.Rb());
        Step();
    }
    ASSERT_EQ(car.CurrentSurfaceId(), Grass);
    // A car that had nearly stopped would prove little about being held.
    ASSERT_GT(car.Speed(), 5.0f);

    // The control scheme's choice holds the race at a hundredth of its speed, for as long as the player
    // takes.
    Controller().SetGameSpeed(GameSpeed::Choosing, GameSpeed::Transition);
    // The change of speed has to be over before the readings are taken.
    Run(0.5);
    const RaceCarState& held = *race->CurrentState().FindCar(Player);
    const Vector3 position = car.Rb().position, velocity = car.Rb().velocity;
    const float lapClock = held.lapTime, energy = held.energy;
    Run(10.0);
    // Exact equality is meant. At a hundredth of the speed, ten seconds would still carry a car at
    // 5 m/s half a metre.
    EXPECT_EQ(car.Rb().position, position);
    EXPECT_EQ(car.Rb().velocity, velocity) << "held at " << velocity.Length() << " m/s";
    EXPECT_EQ(held.lapTime, lapClock);
    EXPECT_EQ(held.energy, energy);

    Controller().SetGameSpeed(GameSpeed::Normal, GameSpeed::Transition);
    Run(0.5);
    EXPECT_NE(car.Rb().position, position) << "the race goes on";
}

TEST_F(TutorialRace, AStoredSchemeThatTheHudLacksIsTaughtAsTheSchemeOnScreen) {
    // A stored value that names no scheme on the HUD; the lesson must still reach the steering tip
    // and the choice of scheme without an error.
    game.preferences->CacheSelectedControl(ControlType::None);
    Start(IntroRaceTutorialMatchId, 1);
    Run(20.0);
    ui.Click("TapTip");
    ASSERT_TRUE(PlayToTip("tutorial.steer_keys"));
    ASSERT_TRUE(PlayUntil([&] { return ui.IsVisible("OtherScheme"); }));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

/// The overlay of a tutorial race without a script, whose tips the test calls itself.
class TutorialOverlay : public TutorialRace {
public:
    // A generated match id is neither of the two scripted ones, so no tip comes unless the test
    // calls it. The overlay is fetched once the race is under way. The subscription notes the
    // speed that the overlay asks for, which the tests compare instead of the cars' own.
    void SetUp() override {
        Start(UniqueId::Generate(), 1);
        ASSERT_TRUE(RunUntil([&] { return race->CurrentState().currentState == RaceState::State::InRace; }));
        const auto& hud =
            dynamic_cast<AGameState&>(uiContext.navigator->PeekState(GameStateId::HudVersusState));
        overlay = hud.FindController<HudTutorialController>();
        _speeds =
            overlay->EventSetGameSpeed.Subscribe([this](float speed, float) { requestedSpeed = speed; });
    }

    bool Shows(std::string_view key) { return ui.Shows(LocalizedText(key)); }

    std::shared_ptr<HudTutorialController> overlay;
    float requestedSpeed = 1.0f;

private:
    Subscription _speeds;
};

// The second tip arrives while the energy lesson holds the race. Both pages of the lesson must
// still be there to tap, the request must return to full speed, and no tap area may be left over
// afterwards.
TEST_F(TutorialOverlay, ATipThatComesDuringALessonLeavesItToFinishAndTheRaceToResume) {
    using Tip = void (HudTutorialController::*)();
    // Pointers to members let both tips run through the same sequence.
    for (const Tip tip :
         {&HudTutorialController::ShowFinishFirstLapTip, &HudTutorialController::ShowRaceCoachAfterName}) {
        overlay->ShowEnergyTip();
        Step();
        EXPECT_EQ(requestedSpeed, 0.001f);
        ((*overlay).*tip)();
        for (int page = 0; page < 2; ++page) {
            Run(1.0);
            ASSERT_TRUE(ui.CanClick("TapTip")) << page;
            ui.Click("TapTip");
        }
        Run(1.0);
        EXPECT_EQ(requestedSpeed, 1.0f);
        Run(3.0);
        EXPECT_FALSE(ui.IsVisible("TapTip"));
    }
}

TEST_F(TutorialOverlay, BrakePracticeAnswersOnlyAPressMadeOnceTheHandShows) {
    Input& input = Service<Input>();
    // Held before the tip appears, so it must not count as the answer: the race stays held and the
    // first text remains.
    input.PressKey(Key::S);
    overlay->ShowBrakeTip(*PlayerCar().Owner().GetComponent<HUDBrakeAssist>(), nullptr);
    Run(1.5);
    EXPECT_EQ(requestedSpeed, 0.001f);
    EXPECT_TRUE(Shows("tutorial.brake"));

    // Only a release and a new press count as braking. The speed asked for then rises to a
    // quarter, for the practice itself.
    input.ReleaseKey(Key::S);
    Step(2);
    input.PressKey(Key::S);
    Step(2);
    EXPECT_EQ(requestedSpeed, 0.25f);
    EXPECT_TRUE(Shows("tutorial.keep_braking"));
}

TEST_F(TutorialRace, AChangeOfSpeedReachesItsTargetAcrossSlowFramesAndTheLatestOneHolds) {
    Start(UniqueId::Generate(), 1);
    frameSeconds = 0.2;
    // This slow change is still under way when the next replaces it a frame later. The new one
    // lasts 0.25 seconds at 0.2 a frame, so its second frame overshoots the end and must land on
    // exactly 1.
    Controller().SetGameSpeed(0.001f, 2.0f);
    Step();
    Controller().SetGameSpeed(1.0f, 0.25f);
    Run(3.0);
    for (const auto& [id, car] : race->AllCars()) EXPECT_EQ(car->deltaTimeMultiplier, 1.0f);
}

TEST_F(TutorialRace, WallHitsAreReportedOnceASecondAndOnlyBeforeTheThirdCurve) {
    Start(IntroRaceTutorialMatchId, 1);
    // Waits out the one-second window of earlier reports, then hits the wall twice, one frame
    // apart. The count is cleared after the wait, so hits from the drive before do not matter.
    const auto reportsOfTwoHits = [&] {
        Run(1.1);
        funnel->crashes = 0;
        for (int hit = 0; hit < 2; ++hit, Step()) PlayerCar().LogicCache().OnStaticCollisionEnter({});
        return funnel->crashes;
    };
    EXPECT_EQ(reportsOfTwoHits(), 1);
    EXPECT_EQ(reportsOfTwoHits(), 1);
    // Curves count from 0, so "curve 2" is the third, from which hits are no longer reported.
    ASSERT_TRUE(PlayUntil([&] { return funnel->steps.back() == "curve 2"; }));
    EXPECT_EQ(reportsOfTwoHits(), 0);
}

}  // namespace
}  // namespace velkor
