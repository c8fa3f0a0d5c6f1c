#include "app/app.h"

#include "app/game_client.h"
#include "app/main_scene.h"
#include "data/config_database.h"
#include "data/injection/metagame_config.h"
#include "data/remote/remote_config.h"
#include "engine/canvas/canvas.h"
#include "engine/core/wall_clock.h"
#include "engine/io/content.h"
#include "engine/io/crypto.h"
#include "engine/io/preferences.h"
#include "engine/io/user_folders.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "foundation/info/player_identity.h"
#include "foundation/reporting/gdpr_helper.h"
#include "foundation/save/save_file.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "platform/billing/billing_stand_in.h"
#include "platform/system/native_bridge.h"
#include "screens/game/game_context.h"
#include "screens/popups/force_update_pop_up.h"
#include "screens/popups/info_pop_up.h"
#include "screens/popups/processing_pop_up.h"
#include "screens/startup/connecting.h"
#include "services/audio/menu_audio_player.h"
#include "services/crash/firebase_wrapper.h"
#include "services/notifications/notifications.h"
#include "store/store.h"
#include "tests/app/scripted_metagame.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/platform/system/fake_device.h"
#include "tests/ui/ui_driver.h"
#include "ui/framework/fade_transition.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr const char* Authenticate = "metagame.playerHandler.authenticate";
constexpr const char* Hashes = "metagame.metagameHandler.metagameHashes";
constexpr const char* ChangeName = "metagame.playerHandler.changeName";
constexpr UniqueId IssuedToken = UniqueId::Parse("7d1e4b2a-3c5f-4a6b-9e8d-0f1a2b3c4d5e");
constexpr UniqueId StoredToken = UniqueId::Parse("1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d");
constexpr const char* Fail = "No connection";

class AppTest : public WorldTest {
public:
    AppTest() { IssueToken(IssuedToken); }

    /// The server signs the player in with this token.
    void IssueToken(UniqueId token) {
        auto reply = FromJsonText<ProfileResponse>(OfflineMetagameClient::StandardReplies().at(Authenticate));
        reply.profile.accessToken = token;
        server.replies[Authenticate] = ToJsonText(reply);
    }

    void Launch() {
        client = &GameClient::Start();
        app = &App::Start(*client, {AddressProvider{"127.0.0.1:7350"}, [this] {
                                        clients.push_back(std::make_shared<ScriptedMetagameClient>(server));
                                        return clients.back();
                                    }});
    }

    Navigator& Screens() const { return *client->UI().navigator; }
    bool AtHome() const {
        return Screens().CurrentState() == GameStateId::Home && Screens().State().Active() &&
               !client->UI().popUpManager->IsShowing();
    }
    bool ReachesHome(double limit = 30.0) {
        return RunUntil([this] { return AtHome(); }, limit);
    }
    std::string SentToken(size_t authentication) const {
        std::vector<std::string> tokens;
        for (const auto& request : server.requests) {
            if (request.route == Authenticate) tokens.push_back(request.body["PlayerID"].AsString());
        }
        return tokens.at(authentication);
    }
    bool ShowsForceUpdate() const {
        return dynamic_cast<ForceUpdatePopUpController*>(client->UI().popUpManager->Peek().get()) != nullptr;
    }

    ScriptedServer server;
    std::vector<std::shared_ptr<ScriptedMetagameClient>> clients;
    GameClient* client = nullptr;
    App* app = nullptr;
    UIDriver ui{world, [this] { Step(); }};
};

TEST_F(AppTest, ANewPlayerIsSignedInOnceAndKeepsTheTokenForTheNextLaunch) {
    Launch();
    ASSERT_TRUE(ReachesHome());

    EXPECT_EQ(SentToken(0), UniqueId::Empty.ToString()) << "a new player has no token";
    EXPECT_EQ(KeychainAccess::GetKeychainString(), IssuedToken.ToString());
    EXPECT_EQ(server.CountOf(ChangeName), 1u) << "the name, the country's flag and the image";
    EXPECT_EQ(app->GetStage(), App::Stage::Started);
    EXPECT_TRUE(client->Game().store);
    EXPECT_TRUE(client->Game().notifications);
}

TEST_F(AppTest, AReturningPlayerSignsInWithTheStoredTokenAndSendsNoName) {
    KeychainAccess::SaveKeychainString(StoredToken.ToString());
    IssueToken(StoredToken);
    Launch();
    ASSERT_TRUE(ReachesHome());

    EXPECT_EQ(SentToken(0), StoredToken.ToString());
    EXPECT_EQ(server.CountOf(ChangeName), 0u);
}

TEST_F(AppTest, AnUnreadableStoredTokenCountsAsNone) {
    KeychainAccess::SaveKeychainString("not an id");
    Launch();
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(SentToken(0), UniqueId::Empty.ToString());
    EXPECT_EQ(KeychainAccess::GetKeychainString(), IssuedToken.ToString());
}

/// The client's boot objects are the boot scene's, and outlive the scenes that the menus load.
TEST_F(AppTest, TheClientIsBuiltOnTheBootScene) {
    Launch();
    const auto& boot = client->Boot();
    ASSERT_TRUE(boot);
    EXPECT_TRUE(Service<Scenes>().IsLoaded(MainScene::Name)) << "the first scene of all";
    EXPECT_EQ(boot->Owner().Name(), "App");
    const Camera* base = SceneObject::FindWithTag("ClearCamera")->GetComponent<Camera>();
    const Camera* overlay = SceneObject::FindWithTag("UICamera")->GetComponent<Camera>();
    ASSERT_TRUE(base && overlay);
    EXPECT_EQ(base->kind, CameraKind::Base);
    EXPECT_EQ(overlay->kind, CameraKind::Overlay);
    EXPECT_EQ(client->Game().menuAudioPlayer, boot->menuAudioPlayer.Get());
    EXPECT_EQ(client->Game().inputCalibration, boot->inputCalibration);
    EXPECT_EQ(&Screens().Transition(), boot->fadeTransition.Get());

    ASSERT_TRUE(ReachesHome());
    EXPECT_FALSE(Service<Scenes>().IsLoaded(MainScene::Name));
    EXPECT_TRUE(boot && boot->menuAudioPlayer && boot->baseCamera && boot->uiCamera);
    EXPECT_EQ(SceneObject::FindAllWithTag("ClearCamera").size(), 1u);
}

class Breadcrumbs final : public IFirebaseWrapper {
public:
    void InitializeFirebase() override {}
    void SetPlayerId(const std::string&) override {}
    void SetCrashlyticsKeyValue(const std::string&, const std::string&) override {}
    void Log(const std::string& message) override { left.push_back(message); }
    void HandleException(const std::exception_ptr&) override {}

    std::vector<std::string> left;
};

/// A reload makes the boot scene anew, and the game starts over on it: the splash, a new pass with the
/// stored token, and home, with the new scene's cameras and sound and nothing of the old one left.
TEST_F(AppTest, AReloadStartsTheGameOverOnANewBootSceneAsTheSamePlayer) {
    const auto crumbs = std::make_shared<Breadcrumbs>();
    world.Provide<IFirebaseWrapper>(crumbs);
    Launch();
    ASSERT_TRUE(ReachesHome());
    const Ref<MainScene> old = client->Boot();
    const Ref<FadeTransition> oldFade = old->fadeTransition;
    const int made = server.clientsMade;

    const Task<> reloading = app->ReloadGame();
    EXPECT_THAT(crumbs->left, testing::Contains("App ReloadGame"));
    ASSERT_TRUE(RunUntil([&] { return client->Boot() && client->Boot() != old; }, 1.0));
    EXPECT_FALSE(old) << "the old root is destroyed";
    EXPECT_FALSE(oldFade) << "and its part of the interface";
    EXPECT_FALSE(AtHome());
    ASSERT_TRUE(ReachesHome());
    EXPECT_TRUE(reloading.IsDone());

    EXPECT_EQ(server.clientsMade, made + 1);
    EXPECT_EQ(SentToken(server.CountOf(Authenticate) - 1), IssuedToken.ToString());
    EXPECT_EQ(client->Game().menuAudioPlayer, client->Boot()->menuAudioPlayer.Get());
    EXPECT_EQ(&Screens().Transition(), client->Boot()->fadeTransition.Get());
    EXPECT_EQ(SceneObject::FindAllWithTag("ClearCamera").size(), 1u);
    EXPECT_EQ(SceneObject::FindAllWithTag("UICamera").size(), 1u);
    EXPECT_EQ(app->GetStage(), App::Stage::Started);

    // Started once, it keeps its one set of services, and a drop still connects again.
    clients.back()->Drop();
    ASSERT_TRUE(RunUntil([&] { return server.clientsMade == made + 2 && AtHome(); }, 20.0));
}

struct Failure {
    const char* name;
    void (*fail)(ScriptedServer& server);
    bool throws = false;  ///< somewhere in the pass, rather than failing a request
};

class FailedPassTest : public AppTest, public testing::WithParamInterface<Failure> {};

/// Each failure shows `Fail`, waits 2 s, and tries again with a new client.
TEST_P(FailedPassTest, IsRetriedWithAFreshClientTwoSecondsLater) {
    const ScriptedServer healthy = server;
    GetParam().fail(server);
    Launch();
    ASSERT_TRUE(RunUntil([this] { return ui.Shows(Fail); }, 10.0));
    const int made = server.clientsMade;
    Run(1.5);
    EXPECT_EQ(server.clientsMade, made) << "it waits before the next attempt";
    ASSERT_TRUE(RunUntil([&] { return server.clientsMade == made + 1; }, 1.0));
    EXPECT_EQ(server.clientsDestroyed, made) << "the one before is destroyed, whether connected or not";
    EXPECT_FALSE(AtHome());
    EXPECT_TRUE(KeychainAccess::GetKeychainString().empty()) << "nothing is stored from a failed pass";

    if (GetParam().throws) EXPECT_TRUE(log.Contains("Connecting to the metagame failed"));

    server.reachable = healthy.reachable;
    server.connectThrows = healthy.connectThrows;
    server.replies = healthy.replies;
    server.failures = healthy.failures;
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(SentToken(server.CountOf(Authenticate) - 1), UniqueId::Empty.ToString())
        << "a new player sends the all-zero id on every attempt";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedPassTest,
    testing::Values(
        Failure{"Unreachable", [](ScriptedServer& server) { server.reachable = false; }},
        Failure{"RefusedSignIn",
                [](ScriptedServer& server) { server.failures[Authenticate] = "Unknown player"; }},
        Failure{"NoHashes", [](ScriptedServer& server) { server.failures[Hashes] = "busy"; }},
        Failure{"UnreadableProfile",
                [](ScriptedServer& server) { server.replies[Authenticate] = R"({"Code":"200"})"; }},
        Failure{"NoToken",
                [](ScriptedServer& server) {
                    auto reply = FromJsonText<ProfileResponse>(server.replies.at(Authenticate));
                    reply.profile.accessToken = UniqueId::Empty;
                    server.replies[Authenticate] = ToJsonText(reply);
                }},
        Failure{"ConnectThrows", [](ScriptedServer& server) { server.connectThrows = true; }, true},
        Failure{"ConfigurationLoadThrows",
                [](ScriptedServer& server) { server.replies[Hashes] = R"({"Code":"200","Hashes":{}})"; },
                true},
        Failure{"FirstTimeStepsThrow",
                [](ScriptedServer& server) {
                    // A newer first-time configuration, already downloaded, whose step names no screen.
                    Json ftue = Json::Parse(Content::Read("config/ftue.json"));
                    ftue["funnel"]["navigation"]["SetNameStep"]["states"] =
                        Json::Parse(R"(["NoSuchScreen"])");
                    const std::string text = ftue.Dump();
                    const std::string hash = Crypto::Sha1Hex(text);
                    SaveFile(hash, Service<UserFolders>().Cache())
                        .Write(MetagameConfig::Instance().cachePassword, text);
                    Service<Preferences>().SetString("MetagameSumSaveKeyftue", hash);
                    ConfigHashes hashes = ConfigDatabase::BuiltInHashes();
                    hashes["ftue"] = hash;
                    server.replies[Hashes] = R"({"Code":"200","Hashes":)" + ToJsonText(hashes) + "}";
                },
                true},
        Failure{"ProfileConstructionThrows",
                [](ScriptedServer& server) {
                    auto reply = FromJsonText<ProfileResponse>(server.replies.at(Authenticate));
                    reply.profile.cars.front().carId =
                        UniqueId::Parse("00000000-0000-4000-8000-00000000beef");
                    reply.profile.activeCarId = reply.profile.cars.front().carId;
                    server.replies[Authenticate] = ToJsonText(reply);
                },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, NoAvailableServersAtStartUpEndsInTheForceUpdatePopup) {
    server.failures[Authenticate] = "No available servers";
    Launch();
    ASSERT_TRUE(RunUntil([this] { return ShowsForceUpdate(); }, 10.0));
    Run(5.0);

    EXPECT_EQ(server.clientsMade, 1) << "no second attempt";
    EXPECT_EQ(app->GetStage(), App::Stage::UpdateRequired);
    EXPECT_FALSE(client->Game().notifications);
    EXPECT_FALSE(client->Game().ads);
    EXPECT_FALSE(client->Game().rateMe);
    EXPECT_TRUE(ShowsForceUpdate());
}

TEST_F(AppTest, WhereConsentIsNeededNothingConnectsBeforeThePlayerAccepts) {
    FakeDevice::Install(world).region = "ES";
    Launch();
    ASSERT_TRUE(RunUntil([this] { return ui.Shows(LocalizedText("gdpr.header")); }, 10.0));
    Run(3.0);
    EXPECT_EQ(server.clientsMade, 0);

    ui.Click("Ok");
    ASSERT_TRUE(ReachesHome());
    EXPECT_TRUE(GDPRHelper::GetCurrentConsentStatus() == GDPRConsentStatus::ConsentGranted);
}

TEST_F(AppTest, AForcedUpdateAsksNothingAndConnectsNowhere) {
    Service<RemoteConfig>().UpdateLocalConfig(R"({"ForceUpdateOverride": {"ShowForceUpdate": true}})");
    Launch();
    ASSERT_TRUE(RunUntil([this] { return ShowsForceUpdate(); }, 10.0));
    Run(3.0);
    EXPECT_EQ(server.clientsMade, 0);
    EXPECT_EQ(app->GetStage(), App::Stage::UpdateRequired);
    EXPECT_TRUE(ui.IsVisible("SplashView")) << "the splash stays under the popup";
    EXPECT_FALSE(client->Game().notifications);
    EXPECT_FALSE(client->Game().ads);
}

TEST_F(AppTest, ADropOutsideARaceReconnectsAndResyncsTheScreens) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    int resyncs = 0;
    const Subscription counting = client->Game().OnResync.Subscribe([&] { ++resyncs; });
    const auto firstProfile = client->Game().privateProfile;

    clients.back()->Drop();
    ASSERT_TRUE(RunUntil([this] { return server.clientsMade == 2; }, 1.0));
    ASSERT_TRUE(RunUntil([&] { return resyncs == 1; }));
    EXPECT_EQ(server.clientsDestroyed, 1) << "the dropped client too";
    EXPECT_NE(client->Game().privateProfile, firstProfile);
    EXPECT_TRUE(clients.back()->IsConnected());
}

TEST_F(AppTest, WhileItConnectsAgainTheConnectingScreenStandsOverHomeAndItsBars) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    server.reachable = false;
    clients.back()->Drop();
    ASSERT_TRUE(RunUntil([this] { return ui.Shows(Fail); }, 5.0));
    for (const std::string_view shown : {"ConnectionState", "Play", "TopBarView.Soft"}) {
        const UIRect* topmost = Service<Canvas>().TopmostAt(ui.Find(shown).WorldCenter());
        EXPECT_TRUE(topmost && topmost->Owner().GetComponentInParent<ConnectingView>()) << shown;
    }
    server.reachable = true;
    EXPECT_TRUE(ReachesHome());
}

/// Every pass loads the configuration anew, whether a drop or the menu starts it.
TEST_F(AppTest, TheOperatorsControlsOutliveEveryReloadOfTheConfiguration) {
    Service<RemoteConfig>().UpdateLocalConfig(R"({"InputConfigOverride": {"DefaultControl": "Accelerometer"},
                                                  "AssistConfigOverride": {"Steering": {"defaultLevel": 0}}})");
    Launch();
    ASSERT_TRUE(ReachesHome());
    const auto expectOverridden = [this](const char* after) {
        const ConfigDatabase& database = *client->Game().configDatabase;
        EXPECT_EQ(database.GetInputConfig().DefaultControl(), ControlType::Accelerometer) << after;
        EXPECT_EQ(database.GetAssistConfig()[Assist::Steering].defaultLevel, 0) << after;
    };
    expectOverridden("the first pass");

    clients.back()->Drop();
    ASSERT_TRUE(RunUntil([this] { return server.clientsMade == 2 && !app->Connection().IsConnecting(); }));
    expectOverridden("a reconnect");

    const Task<> loading = app->LoadMenu({.forceReconnect = true});
    ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }));
    ASSERT_EQ(server.clientsMade, 3);
    expectOverridden("the menu's reconnect");
}

TEST_F(AppTest, APurchaseThatTheReplacedStoreWaitedForFailsAndClosesItsPopup) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    const auto& packs = client->Game().configDatabase->Packs();
    const auto pack = *std::ranges::find_if(packs, [](const auto& one) { return one->BuyInfo().IsIap(); });
    const std::shared_ptr<Store> replaced = client->Game().store;
    ASSERT_TRUE(RunUntil([&] { return replaced->CanMakePayments(); }));
    Service<BillingStandIn>().outcome = BillingStandIn::Outcome::StaySilent;
    const Task<OrderResult> purchase = replaced->Buy(pack, StoreCurrency::Iap);
    Step();
    ASSERT_TRUE(dynamic_cast<ProcessingPopUpController*>(client->UI().popUpManager->Peek().get()));
    ASSERT_FALSE(purchase.IsDone());

    clients.back()->Drop();
    ASSERT_TRUE(RunUntil([&] { return client->Game().store != replaced; }));
    ASSERT_TRUE(purchase.IsDone());
    EXPECT_NE(purchase.Result().error, OrderError::None);
    EXPECT_FALSE(client->UI().popUpManager->IsShowing());
}

TEST_F(AppTest, AFinishedPurchaseClosesItsOwnProcessingPopupAndNotTheOneOverIt) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    const auto& packs = client->Game().configDatabase->Packs();
    const auto pack = *std::ranges::find_if(packs, [](const auto& one) { return one->BuyInfo().IsIap(); });
    Store& store = *client->Game().store;
    ASSERT_TRUE(RunUntil([&] { return store.CanMakePayments(); }));
    Service<BillingStandIn>().outcome = BillingStandIn::Outcome::Fail;
    const Task<OrderResult> purchase = store.Buy(pack, StoreCurrency::Iap);
    PopUpManager& popUps = *client->UI().popUpManager;
    const auto processing = popUps.Peek();
    ASSERT_TRUE(dynamic_cast<ProcessingPopUpController*>(processing.get()));
    const auto over = client->Game().factory->CreateInfoPopUp({"title", "message"});
    popUps.ShowPopUp(over);

    ASSERT_TRUE(RunUntil([&] { return purchase.IsDone(); }));
    EXPECT_EQ(popUps.Peek(), over);
    EXPECT_FALSE(popUps.IsShowing(*processing));
}

TEST_F(AppTest, APurchaseWithCoinsShowsNoProcessingPopup) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    Store& store = *client->Game().store;
    const auto& packs = client->Game().configDatabase->Packs();
    const auto pack = std::ranges::find_if(packs, [&](const auto& one) {
        return !one->BuyInfo().IsIap() &&
               store.CanBuy(*one, StoreCurrency::InGameCurrency) == OrderError::None;
    });
    ASSERT_NE(pack, packs.end());
    int popUps = 0;
    const Subscription counting =
        client->UI().popUpManager->EventPopUpShow.Subscribe([&](auto&) { ++popUps; });

    const Task<OrderResult> purchase = store.Buy(*pack, StoreCurrency::InGameCurrency);
    ASSERT_TRUE(RunUntil([&] { return purchase.IsDone(); }));
    EXPECT_EQ(purchase.Result().error, OrderError::None);
    EXPECT_EQ(popUps, 0);
}

TEST_F(AppTest, ADropDuringAPassStartsNoSecondLoop) {
    server.reachable = false;
    Launch();
    ASSERT_TRUE(RunUntil([this] { return ui.Shows(Fail); }, 10.0));
    for (const auto& dropped : clients) dropped->Drop();
    app->Reconnect();
    server.reachable = true;
    ASSERT_TRUE(ReachesHome());
    Run(5.0);

    EXPECT_EQ(server.CountOf(Authenticate), 1u) << "one loop, which signed in once";
    EXPECT_EQ(server.clientsMade, 2);
}

TEST_F(AppTest, ALinkThatDropsAsAPassEndsIsConnectedAgain) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    clients.back()->Drop();
    // The new pass has asked its last question, and its link drops before it ends.
    ASSERT_TRUE(RunUntil([this] { return server.CountOf(Hashes) == 2; }, 10.0));
    clients.back()->Drop();

    ASSERT_TRUE(RunUntil([this] { return server.clientsMade == 3 && clients.back()->IsConnected(); }, 20.0));
    Run(5.0);
    EXPECT_EQ(server.clientsMade, 3) << "one more pass, not a loop of them";
    EXPECT_EQ(server.CountOf(Authenticate), 3u);
}

TEST_F(AppTest, NoAvailableServersOnAReconnectShowsTheForceUpdatePopup) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    server.failures[Authenticate] = "No available servers";
    clients.back()->Drop();
    ASSERT_TRUE(RunUntil([this] { return ShowsForceUpdate(); }, 10.0));
    EXPECT_EQ(app->GetStage(), App::Stage::UpdateRequired);
    EXPECT_FALSE(Screens().State().Active()) << "nothing carries on without a player";
}

TEST_F(AppTest, NoAvailableServersOnTheMenusReconnectShowsTheForceUpdatePopup) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    server.failures[Authenticate] = "No available servers";
    const Task<> loading = app->LoadMenu({.forceReconnect = true});
    ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }, 10.0));
    EXPECT_TRUE(ShowsForceUpdate());
    EXPECT_EQ(app->GetStage(), App::Stage::UpdateRequired);
    EXPECT_FALSE(Screens().State().Active()) << "no home without a player";
}

/// A pass that a drop started still runs, failing; the menu waits for it rather than starting one of its own.
TEST_F(AppTest, LoadMenuWaitsForThePassUnderWay) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    server.reachable = false;
    clients.back()->Drop();
    ASSERT_TRUE(RunUntil([this] { return ui.Shows(Fail); }, 5.0));
    const Task<> loading = app->LoadMenu({});
    Run(5.0);
    EXPECT_FALSE(loading.IsDone());
    EXPECT_EQ(server.CountOf(Authenticate), 1u);

    server.reachable = true;
    ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }, 10.0));
    EXPECT_TRUE(AtHome());
    Run(5.0);
    EXPECT_EQ(server.CountOf(Authenticate), 2u) << "the drop's pass signed in, and nothing after it";
    EXPECT_TRUE(clients.back()->IsConnected());
}

/// The reminders scheduled as the player leaves are read from the profile that the menu's pass made.
TEST_F(AppTest, AfterTheMenusReconnectTheRemindersFollowTheNewProfile) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    const std::shared_ptr<PrivateProfile> old = client->Game().privateProfile;
    const Task<> loading = app->LoadMenu({.forceReconnect = true});
    ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }));
    ASSERT_NE(client->Game().privateProfile, old);

    old->dailyDeals.refreshAt.reset();
    client->Game().privateProfile->dailyDeals.refreshAt = Service<WallClock>().UtcNow().AddHours(1);
    world.PauseChanged(true);
    bool dealsPending = false;
    for (const NativeCall& call : Service<NativeBridge>().Calls(Notifications::NativeComponent)) {
        if (call.method == "Clear") dealsPending = false;
        if (call.method == "DisplayLater" && call.arguments[0].AsString() == "notification_daily_deals")
            dealsPending = true;
    }
    EXPECT_TRUE(dealsPending);
}

TEST_F(AppTest, LoadMenuReconnectsOnlyWhenDisconnectedOrAsked) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    struct Case {
        const char* name;
        bool dropFirst;
        bool forceReconnect;
        int newClients;
    };
    for (const Case& test : {Case{"connected", false, false, 0}, Case{"asked to", false, true, 1}}) {
        SCOPED_TRACE(test.name);
        const int made = server.clientsMade;
        const Task<> loading = app->LoadMenu({.forceReconnect = test.forceReconnect});
        ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }));
        EXPECT_TRUE(AtHome());
        EXPECT_EQ(server.clientsMade - made, test.newClients);
    }

    // A drop in a race reaches only analytics; the menu then connects before it shows home.
    const int made = server.clientsMade;
    clients.back()->Disconnect();
    const Task<> loading = app->LoadMenu({});
    ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }));
    EXPECT_EQ(server.clientsMade - made, 1);
    EXPECT_TRUE(AtHome());
    EXPECT_TRUE(clients.back()->IsConnected());
}

}  // namespace
}  // namespace velkor
