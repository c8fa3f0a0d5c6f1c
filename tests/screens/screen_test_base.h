#pragma once

#include "art/pictures/catalogue_pictures.h"
#include "engine/render/scene/camera.h"
#include "metagame/providers/providers.h"
#include "screens/game/app_root.h"
#include "screens/game/game_state.h"
#include "screens/game/view_controller_factory.h"
#include "screens/view_templates.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "services/preferences/velkor_app_preferences.h"
#include "store/ads/ads_manager.h"
#include "tests/metagame/offline_player.h"
#include "tests/ui/ui_test_base.h"
#include "ui/framework/camera_stack_manager.h"

namespace velkor {

/// Writes down where the screens have asked to go.
class RecordingAppRoot final : public IAppRoot {
public:
    Task<> LoadMenu(MenuOptions options) override {
        requests.emplace_back(options.forceReconnect ? "reconnect" : "menu");
        return {};
    }
    void OpenChest(UniqueId) override { requests.emplace_back("chest"); }
    void ShowRewardsSummary(std::vector<Reward> rewards) override {
        requests.push_back(fmt::format("{} coins", std::get<CurrencyReward>(rewards.at(0)).amount));
        summaries.push_back(std::move(rewards));
    }

    std::vector<std::string> requests;
    std::vector<std::vector<Reward>> summaries;
};

/// A screen with nothing on it, which keeps what it was entered with.
class BlankState final : public AGameState {
public:
    using AGameState::AGameState;

    StateParam param;

private:
    void SetupDependencies() override {}
    void SetupControllers(const StateParam& stateParam) override { param = stateParam; }
};

/// The game's services round the offline player, with every template and no states.
class ScreenTest : public UITest {
public:
    ScreenTest() : UITest(AllViewTemplates()) {
        RegisterCataloguePictures();
        game.configDatabase = ConfigDatabase::BuiltIn();
        SignIn(MakeProfile());
        game.analytics = std::make_shared<NullVelkorAnalytics>();
        game.preferences = std::make_shared<VelkorAppPreferences>();
        game.preferences->SetupSelectedControl(game.configDatabase->GetInputConfig().DefaultControl());
        game.ads = std::make_shared<AdsManager>();
        game.app = &app;
        game.menuAudioPlayer = &menuAudio;
        ConnectTo(OfflineMetagameClient::StandardReplies());
    }

    /// Signs the player in with a profile that the test made: the screens read it as the game's, and the
    /// test keeps it, to set its scenes in it through the door of the economy's rules (`Stage`).
    void SignIn(std::shared_ptr<PrivateProfile> profile) {
        _profile = profile;
        game.SignIn(std::move(profile));
    }
    PrivateProfile& Profile() const { return *_profile; }

    void ConnectTo(CannedReplies replies) {
        const auto client = std::make_shared<OfflineMetagameClient>(std::move(replies));
        client->Connect("", 0);
        game.UseProviders(std::make_shared<Providers>(client, game.configDatabase));
    }

    RecordingAppRoot app;
    NullMenuAudioPlayer menuAudio;
    GameContext game;
    ViewControllerFactory factory{game, uiContext};
    CameraStackManager cameras{KeptCamera()};

private:
    std::shared_ptr<PrivateProfile> _profile;

    static Camera& KeptCamera() {
        SceneObject& object = SceneObject::Create("Base camera");
        object.KeepAcrossScenes();
        return object.AddComponent<Camera>();
    }
};

}  // namespace velkor
