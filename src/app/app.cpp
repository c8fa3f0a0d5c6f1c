/*
 * Drives the client from the splash to the first-time flow or the menu through coroutines that
 * keep out of each other's way by shared state. LoadClient and ReloadGame move _stage along,
 * _isLoadingMenu lets one menu load run at a time, and the connection tells whether a pass is
 * under way. Start-up, reconnects and menu loads all go through ConnectToMetagame, the last two by
 * way of ConnectAgain. A drop during a race is only reported, and LoadMenu restores the link once
 * the race is left. Events from the navigator and the popups feed the first-time flow's
 * controller.
 */
#include "app/app.h"

#include "app/game_client.h"
#include "app/main_scene.h"
#include "data/config_database.h"
#include "data/remote/config_overrides.h"
#include "data/remote/remote_config.h"
#include "data/remote/remote_records.h"
#include "engine/core/log.h"
#include "engine/core/scoped_flag.h"
#include "engine/scene/scenes.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "foundation/module_data.h"
#include "foundation/reporting/gdpr_helper.h"
#include "foundation/text/localizer.h"
#include "foundation/time/app_date_time.h"
#include "metagame/profile/private_profile.h"
#include "screens/debug/debug_options.h"
#include "screens/game/game_state.h"
#include "screens/game/home_pop_ups.h"
#include "screens/game/menu_parts.h"
#include "screens/game/view_cacher.h"
#include "screens/game/view_controller_factory.h"
#include "screens/match/match_client.h"
#include "screens/popups/force_update_pop_up.h"
#include "screens/popups/info_pop_up.h"
#include "screens/rewards/race_prizes.h"
#include "screens/startup/splash.h"
#include "screens/store/store_utils.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "services/crash/firebase_wrapper.h"
#include "services/notifications/velkor_notifications.h"
#include "services/preferences/velkor_app_preferences.h"
#include "store/store.h"
#include "store/store_presenter.h"
#include "ui/framework/camera_stack_manager.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/localization/localization_manager.h"

namespace velkor {
namespace {

const char* FlagText(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace

// LoadClient's task is dropped here, so the caller gets the app back without waiting for the
// connection, which may not stand yet.
App& App::Start(GameClient& client, Settings settings) {
    App& app = World::Current().Provide(std::make_shared<App>(client, std::move(settings)));
    app.LoadClient();
    return app;
}

App* App::Instance() {
    return World::Current().FindService<App>();
}

App::App(GameClient& client, Settings settings)
    : _client(client),
      _connection(client.Game(), client.UI(), std::move(settings.metagameAdress),
                  std::move(settings.makeClient)) {
    VelkorLastSessionUtils::Save();
    GameContext& game = client.Game();
    game.app = this;

    _subscriptions += _connection.OnDisconnected.Subscribe([this](auto&, auto&) { OnDisconnected(); });
    _subscriptions += _connection.OnRequestAborted.Subscribe([this] { Reconnect(); });
    _subscriptions += StoreUtils::TellRefusedActions(game, client.UI());
    // The store is read from the context each frame instead of being captured, so one that is
    // missing or has been replaced does no harm. Orders wait while a race runs.
    _subscriptions += World::Current().On(Phase::LateUpdate).Subscribe([this] {
        const std::shared_ptr<Store>& store = _client.Game().store;
        if (NoMatchesRunning() && store) store->UpdateOrders();
    });
    // A cast to a reference throws std::bad_cast on a mismatch, so the app can only be built over
    // a VelkorDrelmNavigator.
    auto& navigator = dynamic_cast<VelkorDrelmNavigator&>(*client.UI().navigator);
    _subscriptions +=
        navigator.OnGameStatePresented.Subscribe([this](GameStateId id) { OnGameStatePresented(id); });
    PopUpManager& popUps = *client.UI().popUpManager;
    _subscriptions += popUps.EventStackEmpty.Subscribe([this] { OnPopUpStackEmpty(); });
    _subscriptions += popUps.EventPopUpShow.Subscribe([this](const auto& popUp) { OnPopUpShow(popUp); });
    ListenToLifecycle();
}

App::~App() {
    FirebaseWrapper::Log("App OnDestroy");
    _connection.Destroy();
}

void App::ListenToLifecycle() {
    World& world = World::Current();
    _subscriptions += world.PauseChanged.Subscribe([](bool paused) {
        FirebaseWrapper::Log(fmt::format("App OnApplicationPause {}", FlagText(paused)));
        if (paused) VelkorLastSessionUtils::Save();
    });
    _subscriptions += world.FocusChanged.Subscribe([](bool focused) {
        FirebaseWrapper::Log(fmt::format("App OnApplicationFocus {}", FlagText(focused)));
    });
    _subscriptions += world.Quitting.Subscribe([] {
        FirebaseWrapper::Log("App OnApplicationQuit");
        VelkorLastSessionUtils::Save();
    });
}

Task<> App::LoadClient() {
    const ConnectionProcessResult result = co_await InitialConnectToMetagame();
    if (result.err == ConnectionProcessResult::Error::UpdateRequired) co_return ShowForceUpdatePopup();
    // A reload of the game keeps the services that the first start made.
    if (!_client.Game().notifications) FinishStartUp();
    // Reconnect does nothing in any other stage, so this must come before ReconnectIfDropped. A
    // pass begun there runs on its own while AppLoad goes ahead, and LoadMenu waits for it.
    _stage = Stage::Started;
    ReconnectIfDropped();
    AppLoad();
}

Task<> App::ReloadGame() {
    FirebaseWrapper::Log("App ReloadGame");
    co_await Until(
        [this] { return _stage != Stage::Starting && !_isLoadingMenu && !_connection.IsConnecting(); });
    // From here until LoadClient sets Started again, Reconnect ignores drops, so no pass of its
    // own can start while the scene is being replaced.
    _stage = Stage::Starting;
    // Still set only if start-up ended at the forced update of the remote config, because
    // otherwise InitialConnectToMetagame has already dismissed it.
    if (_splash) std::exchange(_splash, nullptr)->Dismiss();
    co_await _client.ClearStage(0.0f);
    _client.Game().ftue.controller->Dispose();

    const Task<> loaded = Service<Scenes>().LoadAsync(MainScene::Name);
    // The old root is kept across scenes, so loading the scene again does not remove it. Without
    // this step the old root would live on beside the new one, and MainScene::Current could find
    // either.
    _client.LeaveBootScene();
    co_await loaded;
    _client.Adopt(MainScene::Current());
    co_await LoadClient();
}

Task<ConnectionProcessResult> App::InitialConnectToMetagame() {
    GameContext& game = _client.Game();
    IVelkorAnalytics& analytics = *game.analytics;
    analytics.InitialLoading();
    _splash = game.factory->CreateSplash();
    _splash->Present(false);
    FirebaseWrapper::InitializeFirebase();
    analytics.StartRemoteConfig();
    co_await RemoteConfigWrapper().Load();
    analytics.LoadLocalizations();
    LoadStartupLanguage();
    // Checked before the consent and the connection, so a client that has to update goes through
    // neither. The early return leaves _splash set, and LoadClient then shows the popup over it.
    if (ForceUpdateRemoteConfig::Get().showForceUpdate) {
        _stage = Stage::UpdateRequired;
        co_return ConnectionProcessResult{nullptr, ConnectionProcessResult::Error::UpdateRequired};
    }
    co_await GDPRCheck();
    std::exchange(_splash, nullptr)->Dismiss();

    const ConnectionProcessResult result = co_await _connection.ConnectToMetagame();
    if (result.err == ConnectionProcessResult::Error::None) ApplyConfigOverrides();
    co_return result;
}

void App::LoadStartupLanguage() const {
    // The client has selected the device's language, or the player's, and read its texts as it started.
    LocalizationManager::BroadcastStringsLoadedMessage();
}

Task<> App::GDPRCheck() {
    if (!GDPRHelper::ShouldAskForConsent()) co_return;
    // The button's handler holds a copy of this source, and setting the result there completes the
    // task awaited below. Start-up stands still until the player accepts, with no time limit.
    const TaskSource<> granted;
    const InfoPopUpModel consent{LocalizedText("gdpr.header"), LocalizedText("gdpr.description"),
                                 LocalizedText("gdpr.accept_button"), false, true};
    _client.UI().popUpManager->ShowPopUp(_client.Game().factory->CreateInfoPopUp(consent, [granted] {
        GDPRHelper::GrantConsent();
        granted.SetResult();
    }));
    co_await granted.GetTask();
}

void App::LoadServer() {
    Service<Scenes>().Load(GameClient::ServerScene);
}

std::string App::AppId() {
    return ModuleData::Load<StorePageData>().appId;
}

// The stage is set here as well because the demand to update can also come from a connection pass,
// at start-up or later. From then on Reconnect does nothing and LoadMenu stops before it shows
// home.
void App::ShowForceUpdatePopup() {
    _stage = Stage::UpdateRequired;
    _client.UI().popUpManager->ShowPopUp(_client.Game().factory->CreateForceUpdateController(
        [] { return StorePresenterFactory::CreateStorePresenter()->Present(); }));
}

// Must run once per client, since a second run would add another OnResync subscription. LoadClient
// uses game.notifications, which is set here, as the sign that it has run. Until then homePopups
// is empty, which OnGameStatePresented allows for.
void App::FinishStartUp() {
    GameContext& game = _client.Game();
    UIContext& ui = _client.UI();
    // They read the profile of the moment, which every connection pass replaces.
    game.notifications = std::make_shared<VelkorNotifications>([&game] { return game.privateProfile; });
    game.notifications->AskForPermission();
    game.notifications->Initialize();
    game.homePopups = CreateHomePopups(game, ui);
    _subscriptions += game.OnResync.Subscribe([&game] { game.notifications->Initialize(); });
    DebugOptions::Current().Init(game, game.ftue, ui);
    _client.StartAdsAndRating();
}

void App::ApplyConfigOverrides() {
    ConfigDatabase& database = *_client.Game().configDatabase;
    IRemoteConfig& remote = IRemoteConfig::Current();
    // Dropping the earlier overrides first keeps them from piling up, as this runs again after
    // each later pass. The default control is read last, so that it is the one the overrides leave
    // in place.
    _overrides.Clear();
    _overrides += AssistConfigOverride::Init(remote, database.GetAssistConfig());
    _overrides += InputConfigOverride::Init(remote, database.GetInputConfig());
    _client.Game().preferences->SetupSelectedControl(database.GetInputConfig().DefaultControl());
}

// A true result means that the first-time flow has taken over, and the menu must then not be
// loaded on top of it.
void App::AppLoad() {
    if (!_client.Game().ftue.controller->OnAppEntryPoint()) LoadMenu({});
}

bool App::NoMatchesRunning() const {
    const auto& match = _client.Game().clientMatch;
    return !match || !match->IsRunning();
}

void App::OnDisconnected() {
    _client.Game().analytics->Disconnected();
    // During a race the drop is left alone. LoadMenu finds the link down when the player comes
    // back, and connects then.
    if (NoMatchesRunning()) Reconnect();
}

void App::Reconnect() {
    // A drop during start-up is not lost: LoadClient checks the link itself as soon as the stage
    // is Started.
    if (_connection.IsConnecting() || _stage != Stage::Started) return;
    RunReconnect();
}

Task<> App::RunReconnect() {
    FirebaseWrapper::Log("App Reconnect");
    if (!co_await ConnectAgain()) co_return;
    GameContext& game = _client.Game();
    game.Resync();
    // The counterpart of the Dispose in ConnectAgain, made only once the new pass is through and
    // the game has been resynced.
    game.ftue.controller->OnReconnect();
    ReconnectIfDropped();
}

void App::ReconnectIfDropped() {
    // A drop in a pass's last moments was ignored while the pass ran, which then ends on a dead client.
    if (!_connection.IsConnected() && NoMatchesRunning()) Reconnect();
}

Task<bool> App::ConnectAgain() {
    GameContext& game = _client.Game();
    game.ftue.controller->Dispose();
    const ConnectionProcessResult result = co_await _connection.ConnectToMetagame();
    if (result.err == ConnectionProcessResult::Error::UpdateRequired) {
        // The stack has to be cleared before the update popup is shown, or the popup would be
        // swept away with the rest. False tells RunReconnect and LoadMenu to stop at once.
        _client.UI().popUpManager->ClearStack();
        co_await _client.UI().navigator->DismissAll(0.0f);
        ShowForceUpdatePopup();
        co_return false;
    }
    ApplyConfigOverrides();
    co_return true;
}

Task<> App::LoadMenu(MenuOptions options) {
    // One at a time: a second call, from a button pressed twice or a drop meanwhile, comes after the first.
    co_await Until([this] { return !_isLoadingMenu; });
    // The flag lives in the coroutine's frame, so it is cleared on each way out, including the
    // early returns for a forced update. Otherwise later calls, and ReloadGame, would wait
    // forever.
    const ScopedFlag loading(_isLoadingMenu);
    GameContext& game = _client.Game();
    UIContext& ui = _client.UI();
    if (game.clientMatch) game.clientMatch->StopGame();
    // A race stopped while it loaded would leave its loading panel over the menu.
    ui.navigator->GetLoading().Dismiss();
    ui.popUpManager->ClearStack();
    // With a transition the screens take 0.5 s to leave, without one 0 s. The empty scene is
    // loaded only after they are gone.
    co_await ui.navigator->DismissAll(options.withTransition ? MenuTransitionSeconds : 0.0f);
    co_await Service<Scenes>().LoadAsync(GameClient::EmptyScene);
    _client.Cameras().SetCamerasAuto({MainScene::ClearCameraTag, MainScene::UICameraTag});

    // A pass under way ends connected, or in the force-update popup.
    co_await Until([this] { return !_connection.IsConnecting(); });
    if (_stage == Stage::UpdateRequired) co_return;
    // The link is tested after the wait above, so a pass that has just connected is not repeated
    // unless forceReconnect asks for it.
    if (options.forceReconnect || !_connection.IsConnected()) {
        if (!co_await ConnectAgain()) co_return;
        // The notifications follow the profile that this pass made.
        game.notifications->Initialize();
    }
    game.viewCacher->CacheMenuViews();
    co_await ui.navigator->PushStateWithTransition(GameStateId::Home, HomeTransitionSeconds, nullptr, nullptr,
                                                   false, true);
    // The loading flag stays set for this extra 0.1 s, so a call that is waiting cannot tear home
    // down the moment it appears.
    co_await Seconds(0.1);
}

void App::OpenChest(UniqueId chestId) {
    OpenRaceChest(_client.Game(), _client.UI(), chestId);
}

void App::ShowRewardsSummary(std::vector<Reward> rewards) {
    ShowRaceRewards(_client.Game(), _client.UI(), std::move(rewards));
}

void App::OnGameStatePresented(GameStateId state) {
    // The client reports each screen to analytics and the menu's music as the navigator changes it.
    GameContext& game = _client.Game();
    if (state == GameStateId::Home && game.homePopups) {
        game.homePopups->CachePopupsToShow();
        game.homePopups->ShowPopups();
    }
    // When the home popups have just opened, or another popup is up, the steps are not refreshed
    // here. OnPopUpStackEmpty does it once the last popup has closed.
    if (!_client.UI().popUpManager->IsShowing()) game.ftue.controller->RefreshNavigationSteps(state);
}

void App::OnPopUpShow(const std::shared_ptr<IViewController>& popUp) {
    if (popUp) _client.Game().ftue.controller->OnPopUpEntryPoint(*popUp);
}

void App::OnPopUpStackEmpty() {
    _client.Game().ftue.controller->RefreshNavigationSteps(
        static_cast<GameStateId>(_client.UI().navigator->CurrentState().value));
}

}  // namespace velkor
