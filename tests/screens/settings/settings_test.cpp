/*
 * Drives the settings pop-up by clicking and typing on named widgets, then checks what lands in
 * the preferences, the quality service, the keychain and the HUD. Most tests open the pop-up
 * through the fixture, which lets 0.3 seconds pass so that it has settled before the next click.
 * Whatever the pop-up should react to, such as a tilt device, a running match or a remote
 * override, is put in place before it is opened. Expected values are read from the loaded
 * configuration where it holds them, so a change of defaults need not break a test.
 */
#include "car/presentation/controls_display.h"
#include "data/remote/remote_records.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "engine/io/preferences.h"
#include "foundation/info/player_identity.h"
#include "graphics/quality/quality_data_config.h"
#include "screens/match/match_client.h"
#include "screens/settings/controls_pop_up_view_controller.h"
#include "screens/settings/settings_state.h"
#include "tests/screens/screen_test_base.h"
#include "ui/framework/view_loader.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct CountingHud final : NullHudInputController {
    void UpdateSelectedControl() override { ++updates; }

    int updates = 0;
};

// Reports a match in progress from the start, which is what the race test needs of it; starting
// and stopping do nothing.
struct RunningMatch final : IMatchClient {
    void StartGame(UIContext&, GameContext&, LoadingHooks) override {}
    void StopGame() override {}
    bool IsRunning() const override { return true; }
};

class SettingsTest : public ScreenTest {
public:
    SettingsTest() { Service<QualityDataConfig>().StartQualitySystem(1); }

    // The false opens the tab with the music slider; the tab test passes true to begin on the
    // social tab. With `hud` left out there is nothing to update on closing.
    void Open(std::shared_ptr<IHudInputController> hud = nullptr) {
        popUps.ShowPopUp(factory.CreateControlsPopUp(false, std::move(hud)));
        Run(0.3);
    }

    // The shortcut selects the old text, so that what is typed replaces it, and Enter commits the
    // entry.
    void TypeSensitivity(std::string text) {
        ui.Click("Sensitivity");
        ui.TapShortcut(Key::A);
        ui.Type(std::move(text));
        ui.TapKey(Key::Enter);
    }

    // Needs the social tab open and the code already on the clipboard, since nothing here types
    // it. `reply` is what the recovery request gets back.
    void Recover(std::string reply) {
        ConnectTo({{"metagame.playerHandler.recoverAccount", std::move(reply)}});
        ui.Click("settings.recover_account");
        Run(0.3);
        EXPECT_TRUE(ui.Shows("K7Q2M9XD"));
        ui.Click("account_recovery.recover");
        Run(0.3);
    }

    PopUpManager& popUps = *uiContext.popUpManager;
    const InputConfig& input = game.configDatabase->GetInputConfig();
    const AssistEntryConfigData& guide = game.configDatabase->GetAssistConfig()[Assist::GuideArrow];
};

TEST_F(SettingsTest, ChangesApplyAtOnceAreKeptAndCanBeReset) {
    const InputConfigData& tilt = input[ControlType::Accelerometer];
    // Holds for an assist with two levels: a default of 1 gives 0, and a default of 0 gives 1.
    const int otherLevel = 1 - guide.defaultLevel;
    Service<Input>().AddTiltDevice();
    Open();
    ui.Click("settings.music_slider");
    ui.Click("LowerQuality");
    EXPECT_EQ(Service<QualityDataConfig>().GetCurrentQualityTier(), 0);
    // Read before the click, because the expected rate depends on it: a toggle that was on ends at
    // 30, one that was off at 60.
    const bool wasSmooth = ui.Find("Framerate").Owner().GetComponent<ToggleItem>()->on->IsActive();
    ui.Click("Framerate");
    ui.Click("settings.assists");
    ui.Click(guide.nameKey + "/" + guide.levels[otherLevel].nameKey);
    ui.Click("settings.controls");
    ui.Click("control_schemes.tilt.name");
    // 250 is cut to the top of the range, shown as 100; 4x is no number and leaves that 100 in
    // place.
    TypeSensitivity("250");
    TypeSensitivity("4x");
    EXPECT_EQ(ui.TextOf("Sensitivity"), "100");
    ui.Click("general.confirm");

    EXPECT_FALSE(popUps.IsShowing());
    EXPECT_NEAR(VelkorAppPreferences::GetMusicVolume(), 50, 1);
    EXPECT_EQ(VelkorAppPreferences::Quality(), 0);
    EXPECT_EQ(VelkorAppPreferences::Fps(), wasSmooth ? 30 : 60);
    EXPECT_EQ(game.preferences->GetCachedAssistLevel(guide), otherLevel);
    EXPECT_EQ(VelkorAppPreferences::GetCachedSelectedControl(ControlType::None), ControlType::Accelerometer);
    EXPECT_FLOAT_EQ(Service<Preferences>().GetFloat(tilt.SensitivityId()), tilt.sensitivity.max);

    Open();
    ui.Click("settings.controls");
    EXPECT_TRUE(ui.CanClick("control_schemes.tilt.name")) << "the chosen card is scrolled into view";
    ui.Click("settings.reset_all");
    EXPECT_FALSE(popUps.IsShowing());
    EXPECT_EQ(VelkorAppPreferences::GetMusicVolume(), 100);
    EXPECT_EQ(VelkorAppPreferences::Quality(), std::nullopt);
    EXPECT_EQ(game.preferences->GetCachedAssistLevel(guide), guide.defaultLevel);
    EXPECT_EQ(game.preferences->SelectedControl(), input.DefaultControl());
}

TEST_F(SettingsTest, TheQualityRowNamesEachTierAndStopsAtBothEnds) {
    ControlsPopUpView& view = uiContext.loader->LoadView<ControlsPopUpView>();
    const std::array<const char*, 5> names{"settings.quality_lowest", "settings.quality_low",
                                           "settings.quality_medium", "settings.quality_high",
                                           "settings.quality_highest"};
    for (int tier = 0; tier < static_cast<int>(names.size()); ++tier) {
        // The second argument is the highest tier, 4 for five names, so only tier 0 blocks
        // lowering and only tier 4 blocks raising.
        view.UpdateQuality(tier, static_cast<int>(names.size()) - 1);
        EXPECT_EQ(view.qualityLabel->Text(), LocalizedText(names[static_cast<size_t>(tier)])) << tier;
        EXPECT_EQ(view.lowerQuality->IsInteractable(), tier > 0) << tier;
        EXPECT_EQ(view.raiseQuality->IsInteractable(), tier < 4) << tier;
    }
}

TEST_F(SettingsTest, TiltIsOfferedWhereSomethingCanTiltOrWhereItWasChosen) {
    // Opens and closes a fresh pop-up per call. The keyboard card is checked too, so that a hidden
    // tilt card cannot be mistaken for a tab that failed to open.
    const auto offered = [&] {
        Open();
        ui.Click("settings.controls");
        const bool tilt = ui.IsVisible("control_schemes.tilt.name");
        EXPECT_TRUE(ui.IsVisible("control_schemes.keyboard.name"));
        ui.Click("general.confirm");
        return tilt;
    };
    EXPECT_FALSE(offered());
    Service<Input>().AddTiltDevice();
    EXPECT_TRUE(offered());
    game.preferences->CacheSelectedControl(ControlType::Accelerometer);
    Service<Input>().RemoveTiltDevice();
    EXPECT_TRUE(offered());
}

TEST_F(SettingsTest, OpensOnTheTabAskedForAndShowsOneTabAtATime) {
    const auto shown = [&] {
        // One flag per tab, each told by a widget on it, in the order music, controls, assists,
        // social.
        return std::vector<bool>{ui.IsVisible("settings.music_slider"), ui.IsVisible("Sensitivity"),
                                 ui.IsVisible(guide.nameKey), ui.IsVisible("settings.social_message")};
    };
    popUps.ShowPopUp(factory.CreateControlsPopUp(true));
    Run(0.3);
    EXPECT_THAT(shown(), ElementsAre(false, false, false, true));
    ui.Click("settings.assists");
    EXPECT_THAT(shown(), ElementsAre(false, false, true, false));
    ui.Click("general.confirm");

    Open();
    EXPECT_THAT(shown(), ElementsAre(true, false, false, false));
    ui.Click("settings.controls");
    EXPECT_THAT(shown(), ElementsAre(false, true, false, false));
}

TEST_F(SettingsTest, InARaceEveryClosingUpdatesTheHudOnceAndClosesNothingElse) {
    // Stays underneath until ClearStack: confirming the pop-up above must leave this one showing.
    // It has no HUD, so it adds nothing to the count.
    Open();
    game.clientMatch = std::make_shared<RunningMatch>();
    const auto hud = std::make_shared<CountingHud>();
    Open(hud);
    EXPECT_FALSE(ui.CanClick("settings.reset_all"));
    EXPECT_FALSE(ui.CanClick("LowerQuality"));
    ui.Click("general.confirm");
    EXPECT_EQ(hud->updates, 1);
    EXPECT_TRUE(popUps.IsShowing());

    Open(hud);
    popUps.ClearStack();
    EXPECT_EQ(hud->updates, 2);
}

TEST_F(SettingsTest, AsAScreenItLeadsBackHome) {
    struct Home final : AGameState {
        using AGameState::AGameState;
        void SetupDependencies() override {}
        void SetupControllers(const StateParam&) override {}
    };
    // The test itself only goes to Settings, so reaching Home is the confirm button's doing.
    uiContext.navigator->RegisterState(GameStateId::Home, std::make_shared<Home>(factory, cameras));
    uiContext.navigator->RegisterState(GameStateId::Settings,
                                       std::make_shared<SettingsState>(factory, cameras));
    uiContext.navigator->GotoState(GameStateId::Settings);
    Run(0.3);
    ui.Click("general.confirm");
    Run(0.3);
    EXPECT_EQ(uiContext.navigator->CurrentState(), StateId(GameStateId::Home));
    EXPECT_FALSE(ui.IsVisible("general.confirm"));
}

TEST_F(SettingsTest, OnlyAReplyWithATokenReplacesTheAccount) {
    const std::string token = UniqueId::Generate().ToString();
    CustomAccountRecoverRemoteConfig::DefaultFactory().SetOverride(
        std::make_shared<CustomAccountRecoverRemoteConfig>(
            CustomAccountRecoverRemoteConfig{.settingsButtonEnabled = true}));
    KeychainAccess::SaveKeychainString("mine");
    Service<Clipboard>().SetText("K7Q2M9XD");
    Open();
    ui.Click("settings.social");

    Recover("{}");
    EXPECT_TRUE(ui.Shows("Contact player support"));
    EXPECT_EQ(KeychainAccess::GetKeychainString(), "mine");
    EXPECT_THAT(app.requests, IsEmpty());
    // Clears the way back to the recovery button, which the second attempt clicks again.
    popUps.Back();
    Run(0.3);

    // Doubled braces are how fmt writes single ones, so the reply is a JSON object with the token
    // as its one field.
    Recover(fmt::format(R"({{"AccessToken": "{}"}})", token));
    EXPECT_EQ(KeychainAccess::GetKeychainString(), token);
    EXPECT_THAT(app.requests, ElementsAre("reconnect"));
}

// Minus 2 read as 32 unsigned bits is FFFFFFFE, so the sign turns into leading digits.
TEST(SettingsVersionLine, ShowsTheConfigurationsVersionWithoutASign) {
    // The configuration's version is a hash of its files, as often negative as not.
    EXPECT_EQ(ControlsPopUpViewController::VersionLine("1.2.3", "10203", -2), "v1.2.3 (10203) [FFFFFFFE]");
    EXPECT_EQ(ControlsPopUpViewController::VersionLine("1.0.0", "10000", 0x5F3A09C1),
              "v1.0.0 (10000) [5F3A09C1]");
}

}  // namespace
}  // namespace velkor
