#include "app/app.h"
#include "app/game_client.h"
#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "engine/io/user_folders.h"
#include "metagame/profile/private_profile.h"
#include "platform/system/player_storage.h"
#include "progression/trophy_road/trophy_road_controller.h"
#include "progression/trophy_road/trophy_road_reward_view.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/ui/ui_driver.h"
#include "ui/framework/loading.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

/// A player some races in, on the trophy road, against the backend in the same process.
class TrophyRoadFlowTest : public WorldTest {
public:
    static constexpr int Trophies = 1'250;  ///< past a stop of every kind that the road holds

    TrophyRoadFlowTest() {
        UsePlayerStorage(world, UserFolders::Under(folder.Path()));
        backend = std::make_unique<InProcessBackend>(InProcessBackend::Settings{folder.Path()});
        client = &GameClient::Start();
        app = &App::Start(*client,
                          {AddressProvider{fmt::format("{}:{}", InProcessBackend::Host, backend->Port())}});
    }

    GameContext& Game() const { return client->Game(); }
    Navigator& Screens() const { return *client->UI().navigator; }
    GameStateId Screen() const { return GameStateId{Screens().CurrentState().value}; }

    bool Settled(GameStateId screen) const {
        return Screen() == screen && Screens().State().Active() && !client->UI().popUpManager->IsShowing() &&
               !app->Connection().IsConnecting();
    }

    bool Until(const std::function<bool()>& condition, double seconds = 30.0) {
        return RunUntilInRealTime(condition, seconds);
    }

    /// Past the tutorial, with trophies from races that the server has counted.
    void ReachHomeWithTrophies() {
        // Skipped while the tutorial race loads, the flow would leave the loading screen up.
        const auto loading = [this] {
            return dynamic_cast<Loading&>(Screens().GetLoading()).panel->IsActive();
        };
        ASSERT_TRUE(Until(
            [&] { return Settled(GameStateId::Home) || (Game().clientMatch != nullptr && !loading()); }));
        if (!Settled(GameStateId::Home)) Game().ftue.controller->SkipAllSteps();
        ASSERT_TRUE(Until([this] { return Settled(GameStateId::Home); }));
        PrivateProfile& profile = ServerProfile();
        profile.playerTrophies.AddTourTrophies(profile.activeCarId, Trophies);
        backend->Backend().Changed(*ServerPlayer());
        Reconnect();
        ASSERT_TRUE(Until([this] { return Settled(GameStateId::Home); }));
        ASSERT_EQ(Game().privateProfile->TotalPlayerTrophies(), Trophies);
    }

    void Reconnect() {
        int resyncs = 0;
        const Subscription counting = Game().OnResync.Subscribe([&] { ++resyncs; });
        app->Connection().ForceDisconnect();
        ASSERT_TRUE(Until([&] { return resyncs > 0 && !app->Connection().IsConnecting(); }));
        Run(0.5);
    }

    /// Presses the road's button in the top bar, and waits for its bar to come to rest.
    void OpenRoad() {
        ASSERT_TRUE(Until([this] { return ui.CanClick("TopBarView.TrophyRoad"); }));
        ui.Click("TopBarView.TrophyRoad");
        ASSERT_TRUE(Until([this] { return Settled(GameStateId::TrophyRoad); }));
        ASSERT_TRUE(Until([this] { return Road().AnimationTimer() <= 0.0f; }));
    }

    TrophyRoadController& Road() const {
        return *dynamic_cast<AGameState&>(Screens().State()).FindController<TrophyRoadController>();
    }

    ATrophyRoadRewardView& Stop(int trophies) const {
        for (const auto& item : Road().GetView().Rewards())
            if (item->Trophies() == trophies) return *item;
        throw std::out_of_range("no such stop");
    }

    UniqueId StopId(int trophies) const {
        for (const auto& stop : Game().configDatabase->TrophyRoadRewards())
            if (stop->config->trophies == trophies) return stop->id;
        throw std::out_of_range("no such stop");
    }

    std::shared_ptr<LivePlayer> ServerPlayer() const {
        return backend->Backend().FindPlayer(Game().privateProfile->publicId);
    }
    PrivateProfile& ServerProfile() const { return backend->Backend().Game(*ServerPlayer()); }
    std::vector<UniqueId> StoredCollected() const {
        backend->Backend().Flush();
        return backend->Backend()
            .Store()
            .FindByPublicId(Game().privateProfile->publicId)
            ->record.profile.collectedTrophyRoadRewards;
    }

    /// Taps through the summary, back to the road.
    void Continue() {
        ASSERT_TRUE(Until([this] { return Settled(GameStateId::RewardsSummary); }));
        Run(1.0);
        ui.Click("Continue");
        ASSERT_TRUE(Until([this] { return Settled(GameStateId::TrophyRoad); }));
    }

    TemporaryFolder folder;
    std::unique_ptr<InProcessBackend> backend;
    GameClient* client = nullptr;
    App* app = nullptr;
    UIDriver ui{world, [this] { Step(); }};
};

TEST_F(TrophyRoadFlowTest, EachKindOfRewardIsCollectedOnceAndKeptAcrossAReconnect) {
    ReachHomeWithTrophies();
    OpenRoad();
    struct Kind {
        const char* what;
        int stop;
    };
    for (const Kind& kind :
         std::vector<Kind>{{"coins", 40}, {"blueprints", 60}, {"gems", 155}, {"upgrade kits", 1'200}}) {
        const auto& records = Game().configDatabase->TrophyRoadRewards()[StopId(kind.stop)]->config->rewards;
        const UniqueId currency = records.front().id;
        const int held = Game().privateProfile->userWallet.GetCurrencyAmount(currency);
        const int heldOnServer = ServerProfile().userWallet.GetCurrencyAmount(currency);
        ATrophyRoadRewardView& stop = Stop(kind.stop);
        ASSERT_TRUE(stop.CanCollect()) << kind.what;
        Road().ForceScrollTo(stop.RectT());
        ui.Click(stop.RectT());
        stop.Clicked();  // a second finger, before the fade to the summary covers the card
        Continue();
        EXPECT_EQ(Game().privateProfile->userWallet.GetCurrencyAmount(currency),
                  held + records.front().amount)
            << kind.what;
        EXPECT_EQ(ServerProfile().userWallet.GetCurrencyAmount(currency),
                  heldOnServer + records.front().amount)
            << kind.what;
        EXPECT_FALSE(Stop(kind.stop).CanCollect()) << kind.what;
    }
    EXPECT_EQ(StoredCollected().size(), 4u);

    // The server's profile after a reconnect, with the road still open, knows all four.
    Reconnect();
    ASSERT_EQ(Screen(), GameStateId::TrophyRoad);
    for (const int stop : {40, 60, 155, 1'200}) EXPECT_FALSE(Stop(stop).CanCollect()) << stop;
    EXPECT_TRUE(Stop(15).CanCollect()) << "what was not collected still waits";
}

TEST_F(TrophyRoadFlowTest, AChestOpensOnItsOwnScreenAndLeadsBackToTheRoad) {
    ReachHomeWithTrophies();
    OpenRoad();
    Road().ForceScrollTo(Stop(100).RectT());
    ui.Click(Stop(100).RectT());
    ASSERT_TRUE(Until([this] { return Settled(GameStateId::Chest); }));
    ASSERT_TRUE(Until([this] {
        if (Screen() == GameStateId::RewardsSummary) return true;
        ui.Click("Tap area");
        Run(0.3);
        return false;
    }));
    Continue();
    EXPECT_FALSE(Stop(100).CanCollect());
    EXPECT_THAT(StoredCollected(), testing::ElementsAre(StopId(100)));
    EXPECT_TRUE(ServerProfile().pendingChests.empty()) << "the chest was opened, not left waiting";
    for (const auto& currency : Game().configDatabase->Currencies()) {
        EXPECT_EQ(Game().privateProfile->userWallet.GetCurrencyAmount(currency->id),
                  ServerProfile().userWallet.GetCurrencyAmount(currency->id))
            << "the game holds what the chest gave, as the server does: " << currency->titleKey;
    }
}

}  // namespace
}  // namespace velkor
