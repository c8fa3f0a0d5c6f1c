/*
 * Puts a launched game through lost links and forced reconnects against a scripted server, and
 * counts what the server saw. Tests set the server's replies or reachability, cut the newest link
 * with `clients.back()->Drop()` or call `LoadMenu`, then run the world until a condition holds or
 * a time limit passes. The numbers of clients made and of sign-ins tell one connecting pass from a
 * loop or from two at once. Since a pass replaces the profile and the configuration, checks read
 * them from `client->Game()` again after it.
 */
#include "metagame/replies/match_response.h"
#include "screens/match/match_client.h"
#include "tests/app/app_test_base.h"
#include "tests/metagame/offline_player.h"

namespace velkor {
namespace {

TEST_F(AppTest, ADropOutsideARaceReconnectsAndResyncsTheScreens) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    int resyncs = 0;
    const Subscription counting = client->Game().OnResync.Subscribe([&] { ++resyncs; });
    const auto firstProfile = client->Game().privateProfile;

    clients.back()->Drop();
    // One second is less than the 2 s wait between failed attempts, so the first attempt after a
    // drop must come without that wait.
    ASSERT_TRUE(RunUntil([this] { return server.clientsMade == 2; }, 1.0));
    ASSERT_TRUE(RunUntil([&] { return resyncs == 1; }));
    EXPECT_EQ(server.clientsDestroyed, 1) << "the dropped client too";
    EXPECT_NE(client->Game().privateProfile, firstProfile);
    EXPECT_TRUE(clients.back()->IsConnected());
}

/// What the server tells of a race that the sign-in named, as the reconnect loads the game's data after it,
/// reaches the copy that the reconnect brings.
TEST_F(AppTest, ARaceFeeTakenWhileAReconnectLoadsItsDataIsTakenOnTheNewCopy) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    auto signedIn = FromJsonText<ProfileResponse>(server.replies[Authenticate]);
    const UniqueId matchId = UniqueId::Generate();
    const UniqueId carId = signedIn.profile.activeCarId;
    signedIn.profile.racesUnderWay = {{matchId, carId, false}};
    server.replies[Authenticate] = ToJsonText(signedIn);
    const RaceFeeResponse taken{matchId, client->Game().configDatabase->GetFirstTour()->id, carId, true};
    // Keyed by the hashes request, so the push arrives after the sign-in's profile but before the
    // pass is over.
    server.pushesWith.emplace(Hashes, std::pair{"metagame.raceFeePush", ToJsonText(taken)});

    clients.back()->Drop();
    // The second client is made at the start of the pass, so its count alone would end the wait
    // before the push has come.
    ASSERT_TRUE(RunUntil([this] { return server.clientsMade == 2 && !app->Connection().IsConnecting(); }));
    // Built from the same sign-in reply without the push, this holds the car's service before the
    // fee; a lower value in the game shows that the fee was taken.
    const PrivateProfile record(signedIn.profile, client->Game().configDatabase);
    EXPECT_LT(client->Game().privateProfile->FindCar(carId)->CurrentService(),
              record.FindCar(carId)->CurrentService());
}

// Puts the client in a race without loading one: `IsRunning` stays true, and starting or stopping
// does nothing.
struct RunningMatch final : IMatchClient {
    void StartGame(UIContext&, GameContext&, LoadingHooks) override {}
    void StopGame() override {}
    bool IsRunning() const override { return true; }
};

/// A drop in a race reaches only analytics, but billing's word of a purchase that fails over the dropped
/// link calls for a fresh connection at once, as every queued request's failure does: it is made again as
/// soon as the server can be reached, while the race goes on.
TEST_F(AppTest, BillingsWordThatFailsInARaceIsMadeAgainAsSoonAsTheServerIsBack) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    // In place before the drop, as the race is what keeps a drop from connecting again at once.
    client->Game().clientMatch = std::make_shared<RunningMatch>();
    const int made = server.clientsMade;
    server.reachable = false;
    clients.back()->Drop();
    Run(3.0);
    EXPECT_EQ(server.clientsMade, made) << "the drop alone connects nothing";

    const std::string report = "metagame.shopHandler.reportBillingPurchase";
    const Task<bool> reported = Service<BillingStandIn>().reporter(
        {client->Game().privateProfile->publicId.ToString(), "gems", "order-1"});
    // The server is still out of reach, so the report has to stay pending through failed attempts
    // instead of finishing with false.
    Run(5.0);
    EXPECT_FALSE(reported.IsDone());
    EXPECT_GT(server.clientsMade, made) << "the failed word connects again";
    server.reachable = true;
    ASSERT_TRUE(RunUntil([&] { return reported.IsDone(); }, 10.0));
    EXPECT_TRUE(reported.Result());
    // One send failed over the dropped link and one got through, so the server counts two.
    EXPECT_EQ(server.CountOf(report), 2u);
    EXPECT_TRUE(client->Game().clientMatch->IsRunning());
}

TEST_F(AppTest, WhileItConnectsAgainTheConnectingScreenStandsOverHomeAndItsBars) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    server.reachable = false;
    clients.back()->Drop();
    ASSERT_TRUE(RunUntil([this] { return ui.Shows(Fail); }, 5.0));
    for (const std::string_view shown : {"ConnectionState", "Play", "TopBarView.Soft"}) {
        // Asks what lies on top at the centre of each widget, since a widget that is covered can
        // still be found by name.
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
        // Fetched at each call, because a pass puts a new database in the game and a reference
        // kept from before would check the old one.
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

TEST_F(AppTest, ADropDuringAPassStartsNoSecondLoop) {
    server.reachable = false;
    Launch();
    // `Fail` on screen means that the first attempt is over and the loop is waiting to try again,
    // which is the moment when a drop or a `Reconnect` could start a second one.
    ASSERT_TRUE(RunUntil([this] { return ui.Shows(Fail); }, 10.0));
    for (const auto& dropped : clients) dropped->Drop();
    app->Reconnect();
    server.reachable = true;
    ASSERT_TRUE(ReachesHome());
    // Gives a second loop, if one had started, time to sign in or make a client before the counts
    // are read.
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
    // The launch asked for the hashes once, so the second request belongs to the reconnect, which
    // is still under way here.
    clients.back()->Drop();

    ASSERT_TRUE(RunUntil([this] { return server.clientsMade == 3 && clients.back()->IsConnected(); }, 20.0));
    Run(5.0);
    EXPECT_EQ(server.clientsMade, 3) << "one more pass, not a loop of them";
    EXPECT_EQ(server.CountOf(Authenticate), 3u);
}

TEST_F(AppTest, NoAvailableServersOnAReconnectShowsTheForceUpdatePopup) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    // This refusal ends the retries, where another, such as "Unknown player", is tried again.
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
    // Long enough for more than one failed attempt, none of which gets as far as signing in, so
    // the count stays at the launch's one.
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
    // Holding the shared pointer keeps the old actions usable after the reconnect has replaced
    // them.
    const std::shared_ptr<PlayerActions> old = client->Game().SharedActions();
    const Task<> loading = app->LoadMenu({.forceReconnect = true});
    ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }));
    // If both were the same object, the second `TakeDailyDeals` would overwrite the first and the
    // test would prove nothing.
    ASSERT_NE(client->Game().privateProfile, old->SharedProfile());

    // The old profile's deals renew no more, and the new one's within the hour.
    DailyDeals deals = client->Game().privateProfile->dailyDeals;
    deals.refreshAt.reset();
    old->TakeDailyDeals(deals);
    deals.refreshAt = Service<WallClock>().UtcNow().AddHours(1);
    client->Game().Actions().TakeDailyDeals(deals);
    world.PauseChanged(true);
    bool dealsPending = false;
    // Replays the calls in order: a `Clear` cancels what was scheduled before it, so Clear then
    // DisplayLater leaves the reminder pending, and DisplayLater then Clear does not.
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
        // Read anew in each round, since both cases run on the same game: 1 client before and
        // after the first, then 1 before and 2 after the second.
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
