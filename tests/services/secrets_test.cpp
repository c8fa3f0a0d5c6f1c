/*
 * Drives sign-in, account recovery, a purchase, attribution and support with known secrets, then
 * searches everything that was logged for them. The fixture supplies the traffic, above all the
 * failures whose error text could quote a request or reply. The test reads the log files and the
 * in-memory log, first proving that the expected activity was recorded and then that no secret
 * was.
 */
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "foundation/module_data.h"
#include "metagame/providers/providers.h"
#include "platform/system/native_bridge.h"
#include "platform/system/player_storage.h"
#include "services/analytics/analytics_sink.h"
#include "services/attribution/adjust.h"
#include "services/crash/firebase_wrapper.h"
#include "services/service_modules.h"
#include "services/support/customer_support.h"
#include "store/store.h"
#include "tests/metagame/loopback_metagame.h"
#include "tests/metagame/offline_player.h"

namespace velkor {
namespace {

using testing::HasSubstr;

struct Secrets : LoopbackMetagameTest {
    /// Signs in and recovers an account, after every kind of failure that quotes a secret.
    void TalkToTheServer(Providers& providers) {
        // The token's JSON form is spliced into the bad replies; its plain text is what gets
        // searched for.
        const std::string token = ToJson(accessToken).Dump();
        const std::string secret = accessToken.ToString();
        // Three ways for a reply to fail: JSON cut off before its closing braces, an array where
        // the token belongs, and the token in places meant for other data.
        for (const std::string& bad :
             {R"({"Profile":{"AccessToken":)" + token, R"({"Profile":{"AccessToken":[)" + token + "]}}",
              R"({"Profile":{"Customizations":[{"type":)" + token + R"(}],"Cars":)" + token + "}}"}) {
            const auto attempt = providers.authentication.AuthenticateUser(accessToken);
            const Request request = NextRequest();
            // Proves that the request really carries the secret; otherwise its absence from the
            // log would show nothing.
            EXPECT_THAT(request.body, HasSubstr(secret));
            server.Reply(request, bad);
            server.Push(session, "metagame.matchFoundPush", R"({"Port":)" + token + "}");
            // Logs the error on purpose, so that the error's own text is searched too. Each
            // attempt has to fail, because value() throws when there is no error.
            Log::Warning("Cannot sign in: {}", AwaitInRealTime(attempt).error.value().ToString());
        }

        // The handler throws with the whole request body as its message, which the client sees as
        // a 500. The subscription has to live until the reply has been awaited.
        const Subscription broken = server.Requested.Subscribe(
            [](const Request& request) { throw std::runtime_error(request.body); });
        EXPECT_EQ(AwaitInRealTime(providers.profile.RecoverProgress("recovery-code")).error.value().code,
                  "500");
    }

    /// Gives the purchase's token.
    std::string BuyWithRealMoney(const std::shared_ptr<PrivateProfile>& profile) {
        std::string token;
        const Subscription listening =
            Service<NativeBridge>().MessageReceived.Subscribe([&](auto, auto method, auto record) {
                // The token is the third field of the record, split at semicolons.
                if (method == "onPurchaseFinished") token = Text::Split(record, ';').at(2);
            });
        const auto store =
            std::make_shared<Store>(BuyerOf(profile), Iap::TextPairs(),
                                    Store::IapIds(database->Iaps().begin(), database->Iaps().end()));
        Step();
        const auto& packs = database->Packs();
        // Relies on the built-in database having at least one pack sold through Iap, as the result
        // of the search is dereferenced directly.
        const auto pack =
            *std::ranges::find_if(packs, [](const auto& one) { return one->BuyInfo().IsIap(); });
        const auto purchase = store->Buy(pack, StoreCurrency::Iap);
        Step();
        // Nothing in this fixture updates the store each frame, so the order is moved on by hand
        // before it is awaited.
        store->UpdateOrders();
        EXPECT_EQ(Await(purchase).error, OrderError::None);
        return token;
    }

    // Generated anew for each test, so a match in the log can only come from this run's traffic.
    const UniqueId accessToken = UniqueId::Generate();
    std::shared_ptr<ConfigDatabase> database = ConfigDatabase::BuiltIn();
    TemporaryFolder folder;
};

TEST_F(Secrets, NoneReachesTheLogOrTheFilesOfTheNativeBridge) {
    // Storage is pointed at the temporary folder and the keys are set before the services start,
    // so that their start-up is covered as well.
    UsePlayerStorage(world, UserFolders::Under(folder.Path()));
    ModuleData::Load<AdjustData>().androidToken = "attribution-key";
    ModuleData::Load<CustomerSupportData>().helpshiftApiKey = "support-key";
    StartServiceModules();
    FirebaseWrapper::InitializeFirebase();

    ASSERT_TRUE(Connect());
    Providers providers(client, database);
    TalkToTheServer(providers);
    ProfileResponse signedIn = OfflineProfileReply();
    // The signed-in profile carries the same token as the requests, so one search covers both.
    signedIn.profile.accessToken = accessToken;
    const auto profile = MakeProfile(signedIn);
    VelkorAnalytics().PlayerStatus(*profile, *database);
    const std::string purchaseToken = BuyWithRealMoney(profile);
    Service<CustomerSupport>().Initialize();
    Service<CustomerSupport>().Show("settings");
    Step(2);

    std::string written;
    for (const auto& file : Files::List(Service<UserFolders>().Logs())) written += Files::Read(file);
    // Each trace shows that one of the exercised paths reached the files; without them an empty
    // log would pass the search below.
    for (const char* trace : {"PlayerStatus", "Dropped a push", "BuyProduct", "showFAQs", "externalDeviceId"})
        EXPECT_THAT(written, HasSubstr(trace));

    // Added only after the trace check, so that those traces must come from the files and not from
    // memory.
    written += Text::Join(log.Lines(), "\n");
    for (const std::string& secret : std::vector<std::string>{
             accessToken.ToString(), "recovery-code", purchaseToken, "attribution-key", "support-key"})
        EXPECT_FALSE(Text::Contains(written, secret)) << secret;
}

}  // namespace
}  // namespace velkor
