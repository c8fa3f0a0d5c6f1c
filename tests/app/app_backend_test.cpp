/*
 * Takes the backend away from a running game and brings it back, to check that the client keeps
 * trying, reconnects and still has the same player. The fixture joins client, app and backend
 * through one port, and puts the storage of both sides in one temporary folder.
 */
#include "app/app.h"
#include "app/game_client.h"
#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "engine/io/user_folders.h"
#include "metagame/client/metagame_client.h"
#include "metagame/profile/private_profile.h"
#include "platform/system/player_storage.h"
#include "rehearsal/first_time_flow_skip.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/ui/ui_driver.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

/// The game over the real link, against the backend in the same process.
class AppBackendTest : public WorldTest {
public:
    AppBackendTest() {
        UsePlayerStorage(world, UserFolders::Under(folder.Path()));
        // Zero leaves the choice of a free port to the system; StartBackend reads the number back
        // before the address is put together.
        StartBackend(0);
        client = &GameClient::Start();
        app = &App::Start(*client, {AddressProvider{fmt::format("{}:{}", InProcessBackend::Host, port)}});
    }

    void StartBackend(int onPort) {
        // The new backend is built before the old one is destroyed, so a restart on the same port
        // needs `backend.reset()` first. The folder stays the same across restarts.
        backend = std::make_unique<InProcessBackend>(InProcessBackend::Settings{folder.Path(), onPort});
        port = backend->Port();
    }

    bool AtHome() const {
        const Navigator& navigator = *client->UI().navigator;
        return navigator.CurrentState() == GameStateId::Home && navigator.State().Active() &&
               !client->UI().popUpManager->IsShowing();
    }

    // Declared before the backend, so it is destroyed after it.
    TemporaryFolder folder;
    std::unique_ptr<InProcessBackend> backend;
    int port = 0;
    GameClient* client = nullptr;
    App* app = nullptr;
    UIDriver ui{world, [this] { Step(); }};
};

TEST_F(AppBackendTest, TheGameWaitsForABackendThatWentAwayAndGoesOnAsTheSamePlayer) {
    // A new player starts with the tutorial races; skipping the first-time flow leads on to home.
    ASSERT_TRUE(
        RunUntilInRealTime([this] { return AtHome() || client->Game().clientMatch != nullptr; }, 30.0));
    if (!AtHome()) SkipFirstTimeFlow(*client, backend->Backend());
    ASSERT_TRUE(RunUntilInRealTime([this] { return AtHome(); }, 30.0));
    const UniqueId player = client->Game().privateProfile->publicId;
    int resyncs = 0;
    const Subscription counting = client->Game().OnResync.Subscribe([&] { ++resyncs; });

    backend.reset();
    ASSERT_TRUE(RunUntilInRealTime([this] { return ui.Shows("No connection"); }, 30.0));
    // The condition never holds, so this just lets three seconds pass.
    RunUntilInRealTime([] { return false; }, 3.0);
    EXPECT_TRUE(app->Connection().IsConnecting()) << "it keeps trying";

    StartBackend(port);
    // Asks for exactly one resync: if two came before the link was up, the wait would time out.
    ASSERT_TRUE(RunUntilInRealTime([&] { return resyncs == 1 && !app->Connection().IsConnecting(); }, 30.0));
    EXPECT_EQ(client->Game().privateProfile->publicId, player);
    EXPECT_TRUE(app->Connection().IsConnected());
    EXPECT_TRUE(RunUntilInRealTime([this] { return AtHome(); }, 5.0));
}

}  // namespace
}  // namespace velkor
