#pragma once

#include <memory>
#include <string>

#include "app/metagame_connection.h"
#include "data/game_state_id.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "screens/game/app_root.h"

namespace velkor {

class GameClient;
class IViewController;
class SplashController;

/// The root of the game with its menus: it starts the client, connects it to the metagame server, leads a
/// new player into the first-time flow and everyone else to home, and connects again whenever the link
/// drops outside a race.
class App final : public IAppRoot {
public:
    struct Settings {
        AddressProvider metagameAdress;
        MetagameConnection::ClientMaker makeClient;  ///< without one, the real link
    };

    /// How far start-up has gone.
    enum class Stage { Starting, UpdateRequired, Started };

    static constexpr float MenuTransitionSeconds = 0.5f;
    static constexpr float HomeTransitionSeconds = 0.25f;

    /// Starts one in the current world, which owns it, and begins the start-up sequence.
    static App& Start(GameClient& client, Settings settings);
    /// The running root; null when there is none.
    static App* Instance();

    App(GameClient& client, Settings settings);
    ~App();

    /// The last step of start-up: the first-time flow, or else the menu.
    void AppLoad();
    /// After any earlier call has ended. It waits for a connection pass that is under way, and reconnects
    /// first when the link is down or when asked to.
    Task<> LoadMenu(MenuOptions options) override;
    void OpenChest(UniqueId chestId) override;
    void ShowRewardsSummary(std::vector<Reward> rewards) override;

    /// Ignored while a connection pass runs, which will end connected.
    void Reconnect();
    void ForceDisconnect() { _connection.ForceDisconnect(); }
    /// The game starts over from a boot scene made anew: the splash, the connection, and then the first-time
    /// flow or the menu. After whatever start-up, pass or menu load is under way. Nothing in the game calls
    /// it.
    Task<> ReloadGame();
    /// Leaves the client for the scene of a race server. The game itself never goes this way.
    static void LoadServer();
    /// The game's numeric id in the application store, as the store's page data gives it.
    static std::string AppId();
    /// True when no race of the client is under way.
    bool NoMatchesRunning() const;

    Stage GetStage() const { return _stage; }
    MetagameConnection& Connection() { return _connection; }

private:
    Task<> LoadClient();
    Task<ConnectionProcessResult> InitialConnectToMetagame();
    void LoadStartupLanguage() const;
    Task<> GDPRCheck();
    void ShowForceUpdatePopup();
    /// What only a client that has signed in gets.
    void FinishStartUp();
    /// The assists and controls as the operators set them, over the configuration that the pass loaded.
    void ApplyConfigOverrides();
    Task<> RunReconnect();
    void ReconnectIfDropped();
    /// Starts a connection and reports whether it may carry on.
    Task<bool> ConnectAgain();

    void OnGameStatePresented(GameStateId state);
    void OnPopUpShow(const std::shared_ptr<IViewController>& popUp);
    void OnPopUpStackEmpty();
    void OnDisconnected();
    void ListenToLifecycle();

    GameClient& _client;
    MetagameConnection _connection;
    std::shared_ptr<SplashController> _splash;  ///< stays under the update popup when one is needed
    Stage _stage = Stage::Starting;
    Subscriptions _subscriptions;
    Subscriptions _overrides;
    bool _isLoadingMenu = false;
};

}  // namespace velkor
