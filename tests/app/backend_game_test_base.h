#pragma once

#include <memory>
#include <string_view>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/game_client.h"
#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "data/config_database.h"
#include "engine/io/user_folders.h"
#include "engine/scene/world.h"
#include "metagame/profile/private_profile.h"
#include "platform/system/player_storage.h"
#include "screens/game/game_context.h"
#include "tests/engine/core/log_capture.h"
#include "tests/ui/ui_driver.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

/// The game as a player runs it, over the real link to a backend of its own with the same data folder, in a
/// world of their own that a test may end and start again, as closing the window and launching again does.
/// Everything runs in real time, as sockets need.
class BackendGameTest : public testing::Test {
public:
    BackendGameTest() { Launch(); }
    ~BackendGameTest() override { Close(); }

    void Launch() {
        session = std::make_unique<World>();
        const World::Scope scope(*session);
        UsePlayerStorage(*session, UserFolders::Under(folder.Path()));
        backend = std::make_unique<InProcessBackend>(InProcessBackend::Settings{folder.Path()});
        client = &GameClient::Start();
        app = &App::Start(*client,
                          {AddressProvider{fmt::format("{}:{}", InProcessBackend::Host, backend->Port())}});
        ui = std::make_unique<UIDriver>(*session, [this] { Tick(); });
    }

    /// The window closes: the game and its backend end.
    void Close() {
        if (!session) return;
        ui.reset();
        _served.reset();
        {
            const World::Scope scope(*session);
            backend.reset();
        }
        session.reset();
    }

    void Tick() {
        constexpr double Frame = 0.002;  // s
        std::this_thread::sleep_for(std::chrono::duration<double>(Frame));
        session->Tick(Frame);
    }
    bool RunUntil(const std::function<bool()>& condition, double limit = 30.0) {
        for (double elapsed = 0.0; !condition(); elapsed += 0.002) {
            if (elapsed >= limit) return false;
            Tick();
        }
        return true;
    }

    GameContext& Game() const { return client->Game(); }
    PrivateProfile& Profile() const { return *Game().privateProfile; }

    bool AtHome() const {
        const Navigator& navigator = *client->UI().navigator;
        return navigator.CurrentState() == GameStateId::Home && navigator.State().Active() &&
               !client->UI().popUpManager->IsShowing();
    }

    /// From launch to the home screen; a new player's tutorial races are skipped.
    bool ReachesHome() {
        if (!RunUntil([this] { return AtHome() || Game().clientMatch != nullptr; })) return false;
        if (!AtHome()) Game().ftue.controller->SkipAllSteps();
        return RunUntil([this] { return AtHome(); });
    }

    /// Connects again, as after a drop, and waits until the screens have taken the new profile.
    bool Resyncs() {
        int resyncs = 0;
        const Subscription counting = Game().OnResync.Subscribe([&] { ++resyncs; });
        app->Reconnect();
        return RunUntil([&] { return resyncs == 1 && !app->Connection().IsConnecting(); });
    }

    /// The player as the backend keeps it.
    PrivateProfile& Served() {
        const World::Scope scope(*session);
        _served = backend->Backend().FindPlayer(Profile().publicId);
        if (!_served) throw std::logic_error("the backend does not know the player");
        return backend->Backend().Game(*_served);
    }
    /// Changes the player on the backend, and lets the game hear of it with a resync.
    bool ServerGives(const std::function<void(PrivateProfile&)>& change) {
        change(Served());
        {
            const World::Scope scope(*session);
            backend->Backend().Changed(*_served);
        }
        return Resyncs();
    }

    UniqueId Currency(std::string_view name) const {
        for (const auto& currency : Game().configDatabase->Currencies())
            if (currency->name == name) return currency->id;
        throw std::out_of_range(std::string(name));
    }
    static int Balance(const PrivateProfile& profile, UniqueId currency) {
        return profile.userWallet.GetCurrencyAmount(currency);
    }
    /// By the model's name in the catalogue, such as "rally".
    static std::shared_ptr<CarItem> Car(const PrivateProfile& profile, std::string_view model) {
        for (const auto& car : profile.inventory.GetAllCars())
            if (car->Data()->config->name == model) return car;
        throw std::out_of_range(std::string(model));
    }

    LogCapture log;
    TemporaryFolder folder;
    std::unique_ptr<World> session;
    std::unique_ptr<InProcessBackend> backend;
    GameClient* client = nullptr;
    App* app = nullptr;
    std::unique_ptr<UIDriver> ui;

private:
    std::shared_ptr<LivePlayer> _served;
};

}  // namespace velkor
