/*
 * Runs the tutorial's races in the game and checks what a new player is shown, given and timed at.
 * A test starts a mode with game.Start, and PlayUntil then steps the game while the pupil plays
 * the player's car and gathers tips, until a condition on the race or the UI holds. Conditions
 * read live state, and Race() is null between races, so those that span a change of race test it
 * first. Where the pupil must stay out of it, a test calls RunUntil directly.
 */
#include "engine/input/input.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/time.h"
#include "foundation/text/localizer.h"
#include "metagame/providers/providers.h"
#include "metagame/replies/profile_response.h"
#include "race/trackside/start_lights_controller.h"
#include "screens/match/client_online_match.h"
#include "tests/app/game_test_base.h"
#include "tests/screens/race/pupil.h"

namespace velkor {
namespace {

std::vector<std::string> Tips(std::vector<std::string> names) {
    for (std::string& name : names) name = LocalizedText("tutorial." + name);
    return names;
}

class TutorialSeries : public GameTest {
public:
    TutorialSeries() { game.isSteering = false; }

    // The pupil plays before each check, so the condition sees the state after its input. The car
    // is looked up anew each time, because it changes from race to race.
    bool PlayUntil(const std::function<bool()>& condition) {
        const auto play = [&] {
            pupil.Play(game.PlayerCar());
            return condition();
        };
        return RunUntil(play, LongestRaceSeconds);
    }

    Pupil pupil{ui};
};

TEST_F(TutorialSeries, ANewPlayerOnTheKeyboardGetsThroughEveryTipToThePodiumAndOnToAnOnlineRace) {
    game.Start({.mode = RaceSeries::Mode::Intro});
    ASSERT_TRUE(PlayUntil([&] { return ui.IsVisible("Tip"); }));
    EXPECT_EQ(game.Race()->AllCars().size(), 2u);
    // Read while the intro still runs, so the later check for one more race covers the intro and
    // the first race together.
    const int racesBefore = Profile().RaceCount();

    // The number of cars tells the races apart: the intro has two, the first race six.
    ASSERT_TRUE(PlayUntil([&] { return game.Race() && game.Race()->AllCars().size() == 6; }));
    // The exchange empties the list as it reads it, so the next comparison holds the first race's
    // tips alone.
    EXPECT_EQ(std::exchange(pupil.tips, {}),
              Tips({"welcome", "speed", "steer_keys", "brake_ahead", "brake", "keep_braking", "race_coach"}));

    ASSERT_TRUE(PlayUntil([&] { return !game.Race(); }));
    EXPECT_EQ(pupil.tips, Tips({"first_race", "energy", "energy_use", "energy_building", "nitro", "nitro_use",
                                "first_lap"}));
    EXPECT_EQ(Profile().RaceCount(), racesBefore + 1);
    EnterWhenItComes("general.continue");
    EXPECT_TRUE(Shows("Starter Chest"));
    // Read before the claim, so that the coins from the chest count as a gain below.
    const int coins = Profile().SoftCurrency();
    EnterWhenItComes("podium.claim");
    ASSERT_TRUE(Reaches(GameStateId::Chest, 10.0)) << "the chest promised is opened";
    // Clicks whichever button can be clicked at each check, until the next race exists.
    ASSERT_TRUE(RunUntil([&] {
        for (const char* button : {"Tap area", "Continue"})
            if (ui.CanClick(button)) ui.Click(button);
        return game.Race() != nullptr;
    }));
    EXPECT_GT(Profile().SoftCurrency(), coins);
    EXPECT_THAT(Profile().pendingChests, testing::IsEmpty());

    ASSERT_TRUE(RacesFor(3.0f));
    EXPECT_TRUE(std::dynamic_pointer_cast<ClientOnlineMatch>(game.Client().Game().clientMatch));
    EXPECT_FALSE(ui.IsVisible("Tip"));
    EXPECT_TRUE(ui.IsVisible("Settings")) << "the tutorial's HUD has none";
    EXPECT_TRUE(ui.IsVisible("Ability1"));
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

/// The tutorial starts from where the record that the series signs in with starts, a new player's: the
/// game's copy is that record, field by field.
TEST_F(TutorialSeries, TheIntroRacesAsTheRecordThatItSignsIn) {
    game.Start({.mode = RaceSeries::Mode::Intro});
    GameContext& context = game.Client().Game();
    // Both are needed below: the profile is read at once, and Metagame() is dereferenced.
    ASSERT_TRUE(RunUntil([&] { return context.privateProfile && context.Metagame(); }));
    EXPECT_THAT(Profile().Record().ftue.completedSteps, testing::IsEmpty());
    // The test holds the providers whole, as the game's own actions do.
    auto& metagame = const_cast<Providers&>(*context.Metagame());
    const Reply<ProfileResponse> signedIn = Await(metagame.authentication.AuthenticateUser(UniqueId::Empty));
    ASSERT_FALSE(signedIn.error);
    const ProfileRecord& record = signedIn.record.profile;
    EXPECT_EQ(ToJson(Profile().Record()).Dump(), ToJson(record).Dump());
}

TEST_F(TutorialSeries, ALapTakesTheTimeThatItWasDrivenInThoughTheCoachStopsTheCars) {
    game.Start({.mode = RaceSeries::Mode::FirstRace});
    float driven = 0.0f;  // s of the cars' own time, while the race runs
    float passed = 0.0f;  // s of game time, likewise
    // Declared after the two sums that its callback writes to, so it is destroyed before them.
    const Subscription stepping = world.On(Phase::Triggers).Subscribe([&] {
        if (!game.Race() || !game.PlayerCar() ||
            game.Race()->CurrentState().currentState != RaceState::State::InRace)
            return;
        // With a multiplier of 0 driven stands still while passed gains a whole step; with 1 both
        // gain the same.
        driven += Time::FixedStep * game.PlayerCar()->deltaTimeMultiplier;
        passed += Time::FixedStep;
    });
    const auto player = [&] { return game.Race()->CurrentState().carStates.begin()->second; };
    ASSERT_TRUE(PlayUntil([&] { return game.PlayerCar() && player()->lap >= 1; }));

    // Without a real gap between the two clocks, the checks below could not tell the cars' time
    // from game time.
    EXPECT_GT(passed - driven, 5.0f) << "the coach's tips have stood the race still";
    // Within a step: the clock stands from the step in which the coach stops the cars.
    EXPECT_NEAR(player()->lastLapTime, driven, Time::FixedStep);
    // Only the first lap is done, so the race time and the lap time must both match driven.
    EXPECT_NEAR(game.Race()->CurrentState().raceTime, driven, Time::FixedStep);
}

TEST_F(TutorialSeries, TheStartLightsCountDownWithTheHudThoughTheCoachStopsTheCars) {
    game.Start({.mode = RaceSeries::Mode::Intro});
    // A set, since the same pair is seen in many frames. The pairs looked for are 3 with one lamp,
    // 2 with two and 1 with three.
    std::set<std::pair<std::string, int>> shown;  // the HUD's count, and how many red lamps are lit
    ASSERT_TRUE(PlayUntil([&] {
        const auto* lights = SceneObject::FindComponent<StartLightsController>();
        if (lights && ui.IsVisible("Countdown")) {
            const auto lit = std::ranges::count_if(lights->Owner().Children(), [](const SceneObject* lamp) {
                return lamp->Name() == "Lights" && lamp->IsActive();
            });
            shown.emplace(ui.TextOf("Countdown"), static_cast<int>(lit));
        }
        return game.Race() && game.Race()->CurrentState().currentState == RaceState::State::InRace;
    }));
    // The lamps and the numbers change in neighbouring frames; each second shows its lamps at some time.
    for (const int count : {3, 2, 1})
        EXPECT_TRUE(shown.contains({std::to_string(count), 4 - count})) << count;
}

TEST_F(TutorialSeries, APlayerWhomTheCoachLeavesBehindStillGetsToTheFirstRace) {
    game.Start({.mode = RaceSeries::Mode::Intro});
    // In the order that the first test expects, the sixth tip is "keep_braking", so this stops
    // once it has gone and before "race_coach".
    ASSERT_TRUE(PlayUntil([&] { return pupil.tips.size() == 6 && !ui.IsVisible("Tip"); }));
    Service<Input>().PressKey(Key::Space);
    // RunUntil leaves the pupil out, so the race has to end without its play.
    ASSERT_TRUE(RunUntil([&] { return game.Race()->CurrentState().IsOver(); }, LongestRaceSeconds));
    EXPECT_TRUE(Shows(LocalizedText("tutorial.first_race")));
}

}  // namespace
}  // namespace velkor
