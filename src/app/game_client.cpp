/*
 * Builds what outlasts single screens and races, and ties it to a boot scene that can be replaced.
 * Start brings up the services, then the interface, then sound and quality, which both hook into
 * the navigator that the interface makes. Adopt points the cameras, the navigator and the game
 * context at a boot scene, and LeaveBootScene undoes the part that would dangle. Handlers that
 * need the boot scene's sound look it up through _boot at each call, so they go on working after a
 * reload.
 */
#include "app/game_client.h"

#include "app/main_scene.h"
#include "art/map/map_scenes.h"
#include "art/pictures/catalogue_pictures.h"
#include "art/showroom/showroom_scenes.h"
#include "art/sound/sound_banks.h"
#include "data/config_database.h"
#include "engine/input/screen.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "foundation/reporting/analytics.h"
#include "graphics/quality/quality_data_config.h"
#include "graphics/quality/quality_listeners.h"
#include "metagame/client/offline_metagame_client.h"
#include "metagame/profile/ftue_profile.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "metagame/replies/profile_response.h"
#include "screens/game/game_state.h"
#include "screens/game/game_state_table.h"
#include "screens/game/view_cacher.h"
#include "screens/match/match_client.h"
#include "screens/view_templates.h"
#include "services/analytics/analytics_sink.h"
#include "services/audio/core_audio_player.h"
#include "services/audio/menu_audio_player.h"
#include "services/preferences/velkor_app_preferences.h"
#include "services/rating/velkor_rate_me.h"
#include "services/service_modules.h"
#include "services/social/facebook_sdk_wrapper.h"
#include "store/ads/ads_manager.h"
#include "ui/framework/camera_stack_manager.h"
#include "ui/framework/fade_transition.h"
#include "ui/framework/loading.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/framework/view_loader.h"
#include "ui/localization/localization_manager.h"

namespace velkor {

GameClient& GameClient::Start(std::optional<int> qualityTier) {
    // A race may run for minutes without a key, a click or a touch; the display must not sleep through it.
    Service<Screen>().keepAwake = true;
    // The order matters: the constructor already asks for services, and StartSound and
    // StartQuality use the navigator that StartInterface creates.
    StartServiceModules();
    const auto client = std::make_shared<GameClient>();
    client->StartInterface();
    client->StartSound();
    // A tier passed in wins over the stored one: with 2 given, the preference is not even read.
    // Both may be empty, and the choice is then left to StartRenderQuality.
    client->StartQuality(qualityTier ? qualityTier : VelkorAppPreferences::Quality());
    return World::Current().Provide(client);
}

GameClient::GameClient() {
    GameContext& game = _gameContext;
    game.configDatabase = ConfigDatabase::Instance();
    game.analytics = std::make_shared<VelkorAnalytics>(StartSocialNetwork());
    game.preferences = std::make_shared<VelkorAppPreferences>();
    _subscriptions += World::Current().Quitting.Subscribe([this] { ClearStage(0.0f); });
    Scenes& scenes = Service<Scenes>();
    // The checks allow a further client to be built where these scenes are registered already.
    if (!scenes.Has(MainScene::Name)) MainScene::Register();
    if (!scenes.Has(EmptyScene)) scenes.Register(EmptyScene, [] {});
    if (!scenes.Has(ServerScene)) scenes.Register(ServerScene, [] {});
}

// Defined here and not in the header, because destroying the unique_ptr to CameraStackManager
// needs the complete type, which the header only declares.
GameClient::~GameClient() = default;

std::shared_ptr<FacebookSDKWrapper> GameClient::StartSocialNetwork() {
    const auto social = std::make_shared<FacebookSDKWrapper>();
    social->Init();
    // Both handlers hold the wrapper by shared_ptr, so it lives for as long as either of them may
    // be called.
    Analytics::AddTrackingConsentListener([social](bool granted) { social->SetTrackingConsent(granted); });
    _subscriptions += World::Current().PauseChanged.Subscribe([social](bool paused) {
        if (!paused) social->Resume();
    });
    return social;
}

void GameClient::StartInterface() {
    LocalizationManager::Start();
    RegisterTemplates(AllViewTemplates());
    RegisterCataloguePictures();
    showroom::RegisterScenes();
    tourmap::RegisterScenes();
    RegisterSoundBanks();

    // The scene is loaded after the registrations above. The cameras and the navigator must then
    // exist before Adopt, which assigns into the one and calls the other.
    MainScene& boot = MainScene::Load();
    _cameras = std::make_unique<CameraStackManager>(*boot.baseCamera);
    const auto navigator = std::make_shared<VelkorDrelmNavigator>(*boot.fadeTransition, *boot.loading);
    _uiContext = {std::make_shared<ResourcePoolViewLoader>(), navigator, std::make_shared<PopUpManager>()};
    Adopt(boot);
    _gameContext.viewCacher = std::make_shared<ViewCacher>(_uiContext.loader);
    RegisterGameStates(*navigator, _factory, *_cameras);
    // A screen counts as shown once it has been presented, which a scene that loads puts off.
    navigator->OnGameStatePresented.Connect(
        [this](GameStateId state) { _gameContext.analytics->StateChanged(state); });
}

// The camera manager is assigned in place, not allocated anew, so that references to it, such as
// the one given to RegisterGameStates, stay valid across a reload.
void GameClient::Adopt(MainScene& boot) {
    _boot = boot;
    _gameContext.inputCalibration = boot.inputCalibration;
    *_cameras = CameraStackManager(*boot.baseCamera);
    _uiContext.navigator->UseTransition(*boot.fadeTransition, *boot.loading);
    MenuAudioPlayer& menuAudio = *boot.menuAudioPlayer;
    // The ads come once the player has signed in, and the music starts later still.
    menuAudio.SubscribeToAdsWith([this](IAdsInterstitialListener& listener) {
        if (_gameContext.ads) _gameContext.ads->AddInterstitialSuscriber(listener);
    });
    // A plain pointer to a component that the scene owns, which is why LeaveBootScene has to
    // redirect it before that component is destroyed.
    _gameContext.menuAudioPlayer = &menuAudio;
}

void GameClient::LeaveBootScene() {
    // Static, so the pointer in the context stays valid however long no boot scene is adopted, and
    // callers need no null check. It is set before the early return, so it holds without a boot
    // scene too.
    static NullMenuAudioPlayer silence;
    _gameContext.menuAudioPlayer = &silence;
    if (!_boot) return;
    // The interface's parts of the scene live on the canvas, which outlasts every scene.
    for (SceneObject* object : {&_boot->fadeTransition->Owner(), &_boot->loading->Owner(), &_boot->Owner()})
        object->Destroy();
}

void GameClient::StartSound() {
    CoreAudioPlayer::SetMusicVolume(VelkorAppPreferences::GetMusicVolume());
    CoreAudioPlayer::SetSfxVolume(VelkorAppPreferences::GetSfxVolume());
    dynamic_cast<VelkorDrelmNavigator&>(*_uiContext.navigator)
        .OnGameStatePresented.Connect([this](GameStateId state) {
            // Looked up at each change of state: after a reload this reaches the new scene's
            // player, and between two boot scenes it does nothing.
            if (MenuAudioPlayer* menuAudio = _boot ? _boot->menuAudioPlayer.Get() : nullptr)
                menuAudio->OnStateChanged(state);
        });
}

void GameClient::StartQuality(std::optional<int> tier) {
    const auto isMatchRunning = [this] {
        return _gameContext.clientMatch && _gameContext.clientMatch->IsRunning();
    };
    const auto frameRate =
        std::make_shared<QualityListenerFrameRate>(isMatchRunning, VelkorAppPreferences::Fps);
    // The quality service gets only a reference. The shared_ptr captured by the navigator's
    // handler below is what keeps the listener alive after this method returns. It is added before
    // the tier is applied, so that it is in place by then.
    Service<QualityDataConfig>().AddListener(*frameRate);
    StartRenderQuality(tier);
    _uiContext.navigator->OnStateChanged.Connect(
        [frameRate](int) { frameRate->ProcessBetweenStateTransition(); });
}

void GameClient::StartAdsAndRating() {
    _gameContext.rateMe = std::make_shared<VelkorRateMe>(_gameContext.analytics);
    _gameContext.ads = std::make_shared<AdsManager>();
}

Task<> GameClient::SignIn() {
    return SignIn(OfflineMetagameClient::StandardReplies());
}

// The replies are taken by value because the coroutine may outlive the caller's argument.
Task<> GameClient::SignIn(CannedReplies replies) {
    GameContext& game = _gameContext;
    const auto link = std::make_shared<OfflineMetagameClient>(std::move(replies));
    const auto providers = std::make_shared<Providers>(link, game.configDatabase);
    game.UseProviders(providers);
    co_await link->Connect({}, 0);
    // The configuration has to be loaded before the profile is made, since PrivateProfile is built
    // on this database. An authentication error throws before game.SignIn, so the context gets no
    // profile from a failed attempt.
    co_await game.configDatabase->Load(ConfigDatabase::BuiltInHashes());
    game.preferences->SetupSelectedControl(game.configDatabase->GetInputConfig().DefaultControl());

    const Reply<ProfileResponse> reply = co_await providers->authentication.AuthenticateUser(UniqueId::Empty);
    if (reply.error) throw std::runtime_error("cannot sign in");
    game.SignIn(std::make_shared<PrivateProfile>(reply.record.profile, game.configDatabase));
}

// The match is stopped last, after the wait for the screens to leave, so it may run on for the
// length of the transition. With 0, as on quitting or a reload, no time is given to one.
Task<> GameClient::ClearStage(float transitionSeconds) {
    _uiContext.popUpManager->ClearStack();
    co_await _uiContext.navigator->DismissAll(transitionSeconds);
    if (_gameContext.clientMatch) _gameContext.clientMatch->StopGame();
}

}  // namespace velkor
