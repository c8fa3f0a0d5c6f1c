/*
 * Runs whole races under one control scheme after another and reads the car's input vector, where
 * x steers, negative to the left, and y is 1 for throttle and -1 for brake. StartWith stores the
 * scheme and loads the race, so tests put calibration, sign-in, sensitivity, factories and cameras
 * in place before calling it. Keys, touches, tilt and clicks are then fed in, and Step or Run lets
 * the game act on them before the input or the HUD is checked. The last test needs no race and
 * tries the brake cue on a bare canvas.
 */
#include "car/assists/assist_preferences.h"
#include "car/car.h"
#include "car/input/car_input_handler_factory.h"
#include "data/config_database.h"
#include "data/input/input_calibration_data.h"
#include "engine/canvas/text/label.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/io/preferences.h"
#include "graphics/cameras/game_camera_controller.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "screens/race/controls/brake_button_attention.h"
#include "screens/race/controls/keyboard_input_view.h"
#include "services/audio/menu_audio_player.h"
#include "services/preferences/velkor_app_preferences.h"
#include "tests/engine/canvas/canvas_test_base.h"
#include "tests/metagame/offline_player.h"
#include "tests/screens/race/hud_test_base.h"
#include "ui/theme/tokens.h"

namespace velkor {
namespace {

class Controls : public HudTest {
public:
    // The scheme and the steering assist's level 0 are stored before LoadRace, so that the race
    // starts with them rather than changing to them midway.
    void StartWith(ControlType scheme) {
        game.preferences->CacheSelectedControl(scheme);
        Service<Preferences>().SetInt("assist_steering", 0);
        LoadRace(GameMode::TimeTrial, 0);
        CountDown(0.1f);
    }

    Input& input = Service<Input>();
};

TEST_F(Controls, HoldingAKeyRampsTheSteeringAndTurnsTheCarThatWay) {
    // The game's own calibration, not the packaged one, sets the ramp.
    auto tuned = InputCalibrationData::Load();
    // With the time doubled, 0.2 s of holding is half as far along the curve as with the packaged
    // value, so a handler that read the packaged calibration would miss the expected ramp.
    tuned.leftRightData.singleInputMaxTime *= 2.0f;
    game.inputCalibration = std::make_shared<InputCalibrationData>(tuned);
    StartWith(ControlType::Keyboard);
    Run(1.5);
    const auto& calibration = game.inputCalibration->leftRightData;
    const float ramped = calibration.GetCurve().Evaluate(0.2f / calibration.singleInputMaxTime);
    // The direction is taken before a key is touched. Only the right turn is compared with it,
    // because by the time Left is pressed the car has already turned away from it.
    const Vector3 heading = PlayerCar().Velocity();
    for (const auto [key, side] : {std::pair{Key::D, 1.0f}, {Key::Left, -1.0f}}) {
        input.PressKey(key);
        Run(0.2);
        EXPECT_NEAR(CarInput().x, side * ramped, 0.001f);
        EXPECT_EQ(CarInput().y, 1.0f);
        input.ReleaseKey(key);
        Run(0.2);
        EXPECT_EQ(CarInput().x, 0.0f);
        if (side > 0.0f) EXPECT_GT(SignedAngle(heading, PlayerCar().Velocity(), Vector3::Up), 0.5f);
    }
    // No throttle key is held in this test: y rests at 1, drops to -1 within one step of a brake
    // key and comes back one step after its release.
    for (const Key brake : {Key::S, Key::Down, Key::Space}) {
        input.PressKey(brake);
        Step();
        EXPECT_EQ(CarInput().y, -1.0f);
        EXPECT_TRUE(ui.IsVisible("Braking"));
        input.ReleaseKey(brake);
        Step();
        EXPECT_EQ(CarInput().y, 1.0f);
    }
}

TEST_F(Controls, TheBrakingIndicatorShowsTheBrakeKeyEvenWhereTheThrottleWins) {
    StartWith(ControlType::Keyboard);
    // With W and S held together the car still gets y = 1, so the indicator has to follow the
    // brake key itself and not the input that the car receives.
    SceneObject::FindComponent<KeyboardInputView>()->keyboardAccel = true;
    input.PressKey(Key::W);
    input.PressKey(Key::S);
    Step();
    EXPECT_EQ(CarInput().y, 1.0f);
    EXPECT_TRUE(ui.IsVisible("Braking"));
}

TEST_F(Controls, SpaceBrakesATouchSchemeButOnlyItsBrakeButtonLightsTheIndicator) {
    StartWith(ControlType::LeftRightOpposingSide);
    input.PressKey(Key::Space);
    Step();
    EXPECT_EQ(CarInput().y, -1.0f);
    EXPECT_FALSE(ui.IsVisible("Braking"));
    // Space is let go before the button is pressed, so that the indicator can owe its light to the
    // button alone.
    input.ReleaseKey(Key::Space);
    ui.Press("Brake", 1);
    Run(0.1);
    EXPECT_TRUE(ui.IsVisible("Braking"));
}

TEST_F(Controls, NothingBrakesBeforeTheIntroHasTaughtIt) {
    // A new player, who has not raced the intro yet.
    ProfileResponse reply = OfflineProfileReply();
    reply.profile.ftue = {};
    game.SignIn(MakeProfile(reply));
    StartWith(ControlType::LeftRightOpposingSide);
    input.PressKey(Key::Space);
    Step();
    // The same key under the same scheme gives -1 for a player whose profile has not been emptied.
    EXPECT_EQ(CarInput().y, 1.0f);
    EXPECT_FALSE(ui.IsVisible("Brake"));
    EXPECT_FALSE(ui.IsVisible("Braking"));
}

TEST_F(Controls, AStoredSchemeThatTheHudLacksGivesTheDefault) {
    // The A key then steers, so the scheme that replaces None has to be one that listens to the
    // keyboard.
    StartWith(ControlType::None);
    input.PressKey(Key::A);
    Step(5);
    EXPECT_LT(CarInput().x, 0.0f);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(Controls, TheSettingsButtonOpensTheSettings) {
    StartWith(ControlType::Keyboard);
    ui.Click("Settings");
    EXPECT_TRUE(ui.IsVisible("ControlsPopUpView"));
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(Controls, SettingsConfirmedInARaceReachTheHudAndTheCarAtOnce) {
    /// Keeps the guide arrows' level that the settings last gave it.
    struct AssistsSeen final : ACarInputHandler {
        void SetCarInput() override {}
        void UpdateAssists(const AssistConfig& config, const IAssistPreferences& preferences) override {
            guideLevel = preferences.GetCachedAssistLevel(config[Assist::GuideArrow]);
        }
        // No level is -1, so a handler that was never updated fails the final comparison.
        int guideLevel = -1;
    };
    struct Factory final : ICarInputHandlerFactory {
        ACarInputHandler* AddInputHandler(ICar& car) override {
            return &car.Owner().AddComponent<AssistsSeen>();
        }
    };
    // The factory has to be set before the race loads, or the player's car would be built without
    // the AssistsSeen that the last line looks up on it.
    client.inputHandlerFactory = std::make_shared<Factory>();
    // Static because the game keeps a plain pointer to it, which must stay valid after the test
    // body has returned.
    static NullMenuAudioPlayer clicks;
    game.menuAudioPlayer = &clicks;
    const AssistEntryConfigData& guide = game.configDatabase->GetAssistConfig()[Assist::GuideArrow];
    // Flips between levels 0 and 1, so the click below is a real change whichever one is stored.
    const int otherLevel = 1 - game.preferences->GetCachedAssistLevel(guide);
    Service<Preferences>().SetFloat("sensitivity_accelerometer", 1.5f);
    Service<Input>().AddTiltDevice();
    // The race begins under the keyboard. Tilt that steers after the confirmation therefore shows
    // that the new scheme arrived without a reload.
    StartWith(ControlType::Keyboard);

    ui.Click("Settings");
    ui.Click("settings.controls");
    ui.Click("control_schemes.tilt.name");
    ui.Click("settings.assists");
    ui.Click(guide.nameKey + "/" + guide.levels[otherLevel].nameKey);
    ui.Click("general.confirm");
    // The expected steering is tilt times sensitivity: -0.2 * 1.5 = -0.3.
    input.SetTilt({-0.2f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(CarInput().x, -0.3f, 0.02f) << "the tilt at its stored sensitivity steers";
    EXPECT_EQ(PlayerCar().Owner().GetComponent<AssistsSeen>()->guideLevel, otherLevel);
}

class Pads : public Controls, public testing::WithParamInterface<ControlType> {};

TEST_P(Pads, SteerWhileTheBrakeButtonOnlyBrakesEvenAfterAResize) {
    StartWith(GetParam());
    // The screen changes after the HUD is laid out, so the pads must answer to touches at their
    // new places.
    Service<Screen>().Resize(1024, 768);
    Step();
    for (const auto& [pad, side] : {std::pair{"SteerLeft", -1.0f}, {"SteerRight", 1.0f}}) {
        ui.Press(pad);
        Run(0.2);
        // Multiplying by the side lets one check serve both pads: an x of -0.5 from the left pad
        // gives 0.5.
        EXPECT_GT(CarInput().x * side, 0.1f) << pad;
        ui.Release();
        // The steering needs time to return to 0, as the brake check after the loop compares x
        // exactly.
        Run(0.3);
    }
    ui.Press("Brake", 1);
    Run(0.1);
    EXPECT_EQ(CarInput(), (Vector2{0.0f, -1.0f}));
    ui.Release(1);
    Step();
    EXPECT_EQ(CarInput().y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Schemes, Pads,
                         testing::Values(ControlType::LeftRightOpposingSide, ControlType::LeftRightSameSide,
                                         ControlType::LeftRightOpposingSideLessArea));

TEST_F(Controls, TheRaceCameraFollowsTheCameraSettings) {
    GameCameraController& rigs = GameCameraController::Create();
    StartWith(ControlType::Keyboard);
    // Fatal on failure, because the change to Fixed below proves nothing unless the race started
    // from another camera.
    ASSERT_EQ(rigs.ActiveType(), GameplayCameraType::BehindLow);
    EXPECT_TRUE(ui.IsVisible("RearView"));

    CameraSettings& camera = game.preferences->camera;
    camera.OnGameplayCameraChanged(GameplayCameraType::Fixed);
    EXPECT_EQ(rigs.ActiveType(), GameplayCameraType::Fixed);
    EXPECT_FALSE(ui.IsVisible("RearView"));

    // The head bob is told on every write, also when it does not change.
    std::vector<bool> told;
    // Declared after the vector it writes to, so it is destroyed first and the callback cannot
    // outlive its target.
    const Subscription listening = camera.OnCameraBobChanged.Subscribe([&](bool on) { told.push_back(on); });
    camera.SetEnableCameraBobHead(true);
    camera.SetEnableCameraBobHead(true);
    EXPECT_THAT(told, testing::ElementsAre(true, true));
    EXPECT_TRUE(camera.EnableCameraBobHead());
}

TEST_F(Controls, BothSidesTogetherBrakeUntilTheFingersAreGone) {
    StartWith(ControlType::LeftRightOpposingSideBothToBrake);
    ui.Press("SteerLeft", 1);
    ui.Press("SteerRight", 2);
    Run(0.2);
    EXPECT_EQ(CarInput(), (Vector2{0.0f, -1.0f}));
    // Neither finger is released by the test. Losing the focus has to clear both, or the brake
    // would stay on.
    Service<Screen>().SetFocus(false);
    Step(2);
    EXPECT_EQ(CarInput().y, 1.0f);
}

TEST_F(Controls, TiltSteersByItsSensitivityAndTheLeftHalfBrakes) {
    Service<Preferences>().SetFloat("sensitivity_accelerometer", 1.5f);
    StartWith(ControlType::Accelerometer);
    input.SetTilt({-0.2f, 0.0f, 0.0f});
    // The finger at x = 900 leaves y at 1. The second, at x = 5, brakes although the first is
    // still down.
    input.BeginTouch(1, {900.0f, 300.0f});
    Step();
    EXPECT_NEAR(CarInput().x, -0.3f, 0.02f);
    EXPECT_EQ(CarInput().y, 1.0f);
    input.BeginTouch(2, {5.0f, 300.0f});
    Step();
    EXPECT_EQ(CarInput().y, -1.0f);
}

using BrakeCue = CanvasTest;

TEST_F(BrakeCue, EachCueThrobsInItsOwnColourAndEndsAtTheUsualScaleAndColour) {
    UIRect& cue = Add(root, {0, 0, 100, 40}, "Cue");
    auto& attention = cue.Owner().AddComponent<BrakeButtonAttention>();
    attention.text = UIRect::Create("Text", &cue).Owner().AddComponent<Label>();
    const Color usual = attention.text->GetColor();
    // The two ends of the blend: 1 gives Danger and 0 gives SoftCurrency. The second round also
    // shows that a cue can start again after it was ended.
    for (const float intensity : {1.0f, 0.0f}) {
        attention.CallAttention(intensity);
        Run(0.1);
        EXPECT_TRUE(attention.IsCalling());
        EXPECT_GT(cue.Scale().x, 1.04f);
        EXPECT_EQ(attention.text->GetColor(),
                  Lerp(theme::Colors::SoftCurrency, theme::Colors::Danger, intensity));

        // A negative intensity ends the cue. Scale and colour are then compared exactly, so no
        // remainder of the throb or tint may be left.
        attention.CallAttention(-1.0f);
        Run(0.1);
        EXPECT_FALSE(attention.IsCalling());
        EXPECT_EQ(cue.Scale(), Vector2::One);
        EXPECT_EQ(attention.text->GetColor(), usual);
    }
}

}  // namespace
}  // namespace velkor
