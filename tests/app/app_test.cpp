/*
 * Checks the game's road from launch to home and the ways it can stop short: a failed pass, game
 * data that does not match, a consent still to be given, a forced update. The tests arrange the
 * scripted server, keychain, device or remote configuration, then run the world until the expected
 * screen shows. A failed pass is retried by itself, mismatched data waits for a click, and a
 * refusal for want of servers ends in the update pop-up. Counting clients over some further
 * seconds shows that no attempt follows where none should.
 */
#include "foundation/module_data.h"
#include "metagame/replies/profile_response.h"
#include "platform/system/url_opener.h"
#include "store/store_presenter.h"
#include "tests/app/app_test_base.h"

namespace velkor {
namespace {

TEST_F(AppTest, ANewPlayerIsSignedInOnceAndKeepsTheTokenForTheNextLaunch) {
    Launch();
    ASSERT_TRUE(ReachesHome());

    EXPECT_EQ(SentToken(0), UniqueId::Empty.ToString()) << "a new player has no token";
    // The empty id goes out, the server answers with `IssuedToken`, and that is what the keychain
    // holds afterwards for the next launch to send.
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
    // Checked before the menus load, while the boot scene is still there; the same objects are
    // looked at again once it is gone.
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
    // The boot scene is unloaded by now, so these objects live only if they were kept apart from
    // it.
    EXPECT_TRUE(boot && boot->menuAudioPlayer && boot->baseCamera && boot->uiCamera);
    EXPECT_EQ(SceneObject::FindAllWithTag("ClearCamera").size(), 1u);
}

// Keeps what is logged, in order, and ignores the rest, so a test can look for a message.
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
    // A `Ref` turns false once its object is destroyed, which is how the checks below tell that
    // the old scene is gone.
    const Ref<MainScene> old = client->Boot();
    const Ref<FadeTransition> oldFade = old->fadeTransition;
    const int made = server.clientsMade;

    const Task<> reloading = app->ReloadGame();
    EXPECT_THAT(crumbs->left, testing::Contains("App ReloadGame"));
    // The first half of the condition passes over a moment with no boot object, in which comparing
    // with `old` alone would already succeed.
    ASSERT_TRUE(RunUntil([&] { return client->Boot() && client->Boot() != old; }, 1.0));
    EXPECT_FALSE(old) << "the old root is destroyed";
    EXPECT_FALSE(oldFade) << "and its part of the interface";
    EXPECT_FALSE(AtHome());
    ASSERT_TRUE(ReachesHome());
    EXPECT_TRUE(reloading.IsDone());

    EXPECT_EQ(server.clientsMade, made + 1);
    // `SentToken` counts from zero, so the count less one is the latest sign-in: with two sent,
    // index 1.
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

// One way for a pass to fail: `fail` spoils the healthy server before the launch. It is a plain
// function pointer, so the lambdas given for it cannot capture.
struct Failure {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    void (*fail)(ScriptedServer& server);
    bool throws = false;  ///< somewhere in the pass, rather than failing a request
};

class FailedPassTest : public AppTest, public testing::WithParamInterface<Failure> {};

/// Each failure shows `Fail`, waits 2 s, and tries again with a new client.
TEST_P(FailedPassTest, IsRetriedWithAFreshClientTwoSecondsLater) {
    // A full copy taken before the damage, from which the test later repairs the server.
    const ScriptedServer healthy = server;
    GetParam().fail(server);
    Launch();
    ASSERT_TRUE(RunUntil([this] { return ui.Shows(Fail); }, 10.0));
    const int made = server.clientsMade;
    // 1.5 s falls short of the 2 s wait, and the second allowed below ends at 2.5 s, so the retry
    // is bounded from both sides.
    Run(1.5);
    EXPECT_EQ(server.clientsMade, made) << "it waits before the next attempt";
    ASSERT_TRUE(RunUntil([&] { return server.clientsMade == made + 1; }, 1.0));
    EXPECT_EQ(server.clientsDestroyed, made) << "the one before is destroyed, whether connected or not";
    EXPECT_FALSE(AtHome());
    // In cases such as NoHashes the sign-in has already brought a token, so storing it must wait
    // until the whole pass has succeeded.
    EXPECT_TRUE(KeychainAccess::GetKeychainString().empty()) << "nothing is stored from a failed pass";

    if (GetParam().throws) EXPECT_TRUE(log.Contains("Connecting to the metagame failed"));

    // Only what `fail` may have changed is put back: assigning the whole copy would also reset the
    // requests and client counts that the checks still need.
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
                    // The rest of the reply stays valid, so only the all-zero token can fail the
                    // pass.
                    auto reply = FromJsonText<ProfileResponse>(server.replies.at(Authenticate));
                    reply.profile.accessToken = UniqueId::Empty;
                    server.replies[Authenticate] = ToJsonText(reply);
                }},
        Failure{"ConnectThrows", [](ScriptedServer& server) { server.connectThrows = true; }, true},
        Failure{"FirstTimeStepsThrow",
                [](ScriptedServer& server) {
                    // A newer first-time configuration, already downloaded, whose step names no screen.
                    Json ftue = Json::Parse(Content::Read("config/ftue.json"));
                    ftue["funnel"]["navigation"]["SetNameStep"]["states"] =
                        Json::Parse(R"(["NoSuchScreen"])");
                    const std::string text = ftue.Dump();
                    // The hash is of the exact text saved below and is also the file's name, so
                    // changing the text between these lines would leave the game with a file that
                    // does not match.
                    const std::string hash = Crypto::Sha1Hex(text);
                    SaveFile(hash, Service<UserFolders>().Cache())
                        .Write(MetagameConfig::Instance().cachePassword, text);
                    Service<Preferences>().SetString("MetagameSumSaveKeyftue", hash);
                    ConfigHashes hashes = ConfigDatabase::BuiltInHashes();
                    // File name, preference and server's list all carry this one hash, so the
                    // altered file counts as the current one; the other entries keep their
                    // built-in hashes.
                    hashes["ftue"] = hash;
                    server.replies[Hashes] = R"({"Code":"200","Hashes":)" + ToJsonText(hashes) + "}";
                },
                true},
        Failure{"ProfileConstructionThrows",
                [](ScriptedServer& server) {
                    auto reply = FromJsonText<ProfileResponse>(server.replies.at(Authenticate));
                    reply.profile.cars.front().carId =
                        UniqueId::Parse("00000000-0000-4000-8000-00000000beef");
                    // Moved along with the car, so that the active car is still one of the
                    // player's and the odd id is the only thing wrong with the reply.
                    reply.profile.activeCarId = reply.profile.cars.front().carId;
                    server.replies[Authenticate] = ToJsonText(reply);
                },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

/// A server of another version names game data that this game lacks and cannot fetch: no later pass can
/// take it until one of the two is updated, so the game says so and waits for the player to try again.
TEST_F(AppTest, GameDataOfAnotherVersionSaysSoAndWaitsForThePlayerToTryAgain) {
    const std::string healthy = server.replies.at(Hashes);
    ConfigHashes older = ConfigDatabase::BuiltInHashes();
    older["piggy_bank"] = Crypto::Sha1Hex("another version's piggy bank");
    Launch();
    // Two kinds of mismatch: one hash that differs, and a list that names nothing. The second is
    // met by the pass that the first round's click began.
    for (const std::string& hashes : {R"({"Code":"200","Hashes":)" + ToJsonText(older) + "}",
                                      std::string(R"({"Code":"200","Hashes":{}})")}) {
        server.replies[Hashes] = hashes;
        const std::string mismatch = LocalizedText("connecting.mismatch");
        ASSERT_TRUE(RunUntil([&] { return ui.Shows(mismatch); }, 10.0)) << hashes;
        const int made = server.clientsMade;
        // Five times the 2 s after which a failed pass would try again.
        Run(10.0);
        EXPECT_EQ(server.clientsMade, made) << "no pass of its own accord";
        EXPECT_FALSE(ui.Shows(Fail)) << "the network is not to blame";
        ui.Click("TryAgain");
        ASSERT_TRUE(RunUntil([&] { return server.clientsMade == made + 1; }, 1.0)) << "at once";
    }
    // The pass that the last press began meets the server's own version.
    server.replies[Hashes] = healthy;
    ASSERT_TRUE(ReachesHome());
}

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
    // The region decides whether consent is asked for, so it must be set before the launch.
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
    // Comes from the local configuration rather than the server, so the pop-up can show before a
    // connection is made.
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

/// Opens nothing at all.
class NoBrowser final : public UrlOpener {
    // False tells the caller that no page was opened.
    bool Launch(const std::string&) override { return false; }
};

TEST_F(AppTest, TheUpdateButtonOpensTheGamesOwnPageAndSaysSoWhenItCannot) {
    Service<RemoteConfig>().UpdateLocalConfig(R"({"ForceUpdateOverride": {"ShowForceUpdate": true}})");
    Launch();
    ASSERT_TRUE(RunUntil([this] { return ShowsForceUpdate(); }, 10.0));
    const std::string cannot = LocalizedText("force_update.cannot_open");
    // This build names no page: the pop-up says where the new version is to be had instead.
    ui.Click("force_update.update");
    EXPECT_EQ(Service<UrlOpener>().LastOpened(), "");
    EXPECT_TRUE(ui.Shows(cannot));

    StorePageData& page = ModuleData::Load<StorePageData>();
    // `page` is a reference to the shared data, so the next click finds the link set here.
    page.appLink = "https://velkor.test/download";
    ui.Click("force_update.update");
    EXPECT_EQ(Service<UrlOpener>().LastOpened(), page.appLink);
    EXPECT_FALSE(ui.Shows(cannot));

    // The link is still set, so this time the message can only come from the opener's failure.
    world.Provide<UrlOpener>(std::make_shared<NoBrowser>());
    ui.Click("force_update.update");
    EXPECT_TRUE(ui.Shows(cannot));
    EXPECT_TRUE(ShowsForceUpdate()) << "and it stays";
}

}  // namespace
}  // namespace velkor
