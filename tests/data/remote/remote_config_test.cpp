/*
 * Follows the remote configuration from request to typed record: how addresses are built, when a
 * download starts, what a bad answer leaves behind, and how A/B tests travel in the query. The
 * tests start a download and then answer it through the fake HTTP client, so they control what
 * happens in between. RemoteConfig keeps the document, a RemoteConfigFactory decodes one element
 * of it, and ABTest reads its tests from it and names them in later requests. Events are recorded
 * instead of sent, so they can be inspected too.
 */
#include "data/remote/remote_config.h"

#include "data/remote/ab_tests.h"
#include "data/remote/remote_config_factory.h"
#include "data/remote/secure_networking.h"
#include "engine/io/preferences.h"
#include "foundation/module_data.h"
#include "tests/engine/io/fake_http_client.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/foundation/recording_reports.h"
#include "tests/platform/system/fake_device.h"

namespace velkor {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

struct Tuning {
    // The default doubles as a marker: 3 laps means that no usable element was read from a
    // document.
    int laps = 3;

    void Fields(auto& field) { field("laps", laps); }
};

struct RemoteConfigTest : WorldTest {
    RemoteConfigTest() {
        FakeDevice::Install(world);
        access.productionUrl = "http://config.test";
    }

    // The load sends its request only as the world runs, hence the step before the task is handed
    // back.
    Task<bool> Start() {
        const Task<bool> load = IRemoteConfig::Current().Load();
        Step();
        return load;
    }

    // If a download is already running, Download() joins it, and the document answers that one.
    void Serve(const std::string& document) {
        config.Download();
        http.Answer(200, document);
    }

    FakeHttpClient& http = FakeHttpClient::Install(world);
    RecordingReports& reports = RecordingReports::Install(world);
    ConfigAccess& access = ModuleData::Load<RemoteConfigData>().access;
    RemoteConfig& config = Service<RemoteConfig>();
    RemoteConfigFactory<Tuning> tuning{"Tuning"};
};

TEST(SecureNetworking, BuildsAddressesAndSendsOnlyWholeCredentials) {
    // Covers a name that needs escaping and occurs twice, and an empty value. The repeated name is
    // kept in its order, and the empty parameter is left out.
    const NameValues query = {{"a[x]", "1 2"}, {"empty", ""}, {"a[x]", "3"}};
    const HttpRequest full =
        SecureNetworking::CreateRequest("http://h", "/config/", "GET", "me", "pw", {}, query);
    EXPECT_EQ(full.url, "http://h/config?a%5Bx%5D=1%202&a%5Bx%5D=3");
    EXPECT_EQ(full.Header("Authorization"), "Basic bWU6cHc=");

    // Without a query the path keeps its closing slash, while the doubled slash between host and
    // path becomes one. An empty password leaves out the whole header.
    const HttpRequest bare = SecureNetworking::CreateRequest("http://h/", "a/b/", "GET", "me", "");
    EXPECT_EQ(bare.url, "http://h/a/b/");
    EXPECT_EQ(bare.Header("Authorization"), "");
}

TEST_F(RemoteConfigTest, RecordsAreFreshByTheTimeTheLoadEnds) {
    int lapsAtEnd = 0;
    // Reads the record from within the finish signal, where a listener must already get 5 and not
    // the default 3.
    const auto watch = config.DownloadFinished.Subscribe([&] { lapsAtEnd = tuning.Get()->laps; });
    const Task<bool> load = Start();
    // Asking again during a download does not send a second request.
    config.Download();
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_THAT(http.requests[0].url, HasSubstr("http://config.test/config?region=BR&language=en&os_v="));

    http.Answer(200, R"({"Tuning": {"laps": 5}})");
    EXPECT_TRUE(load.Result());
    EXPECT_EQ(lapsAtEnd, 5);
    // Once a document is there, a new load is complete at once, without a step or a request.
    EXPECT_TRUE(IRemoteConfig::Current().Load().Result());
    EXPECT_EQ(reports.Named("RemoteConfig.download").at(0).parameters.at("success"), "True");

    const auto record = tuning.Get();
    Serve(R"({"Tuning": {"laps": 5}})");
    // Tuning has no equality operator, so this compares pointers: an unchanged document keeps the
    // same record alive for those who hold it.
    EXPECT_EQ(tuning.Get(), record);
    // The empty string is part of any text, so the search below means something only when a
    // password is set.
    ASSERT_NE(access.productionPassword, "");
    for (const auto& event : reports.events) {
        EXPECT_THAT(DescribeParameters(event.parameters), testing::Not(HasSubstr(access.productionPassword)));
    }
}

TEST_F(RemoteConfigTest, AFailedDownloadKeepsTheStoredDocument) {
    const std::string document = R"({"Tuning": {"laps": 5}})";
    Serve(document);
    // Two bad statuses, then three bodies that come with status 200 but are not a JSON object: a
    // web page, an array and nothing at all.
    for (const auto& [status, body] :
         {std::pair(0, ""), {500, "{}"}, {200, "<html>"}, {200, "[]"}, {200, ""}}) {
        config.Download();
        http.Answer(status, body);
        EXPECT_EQ(config.Outcome(), false) << body;
        // The stored text must be the good document unchanged, since it is what remains to read
        // from.
        EXPECT_EQ(Service<Preferences>().GetString("RemoteConfig.CacheData"), document);
    }
    EXPECT_EQ(tuning.Get()->laps, 5);
}

TEST_F(RemoteConfigTest, FailsAtOnceWithoutAnAddress) {
    access.productionUrl.clear();
    EXPECT_FALSE(Start().Result());
    // No step is needed here: without an address the load has failed by the time it returns.
    EXPECT_FALSE(IRemoteConfig::Current().Load().Result());
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(RemoteConfigTest, AnElementThatDoesNotDecodeGivesTheDefault) {
    for (const char* element : {R"({"laps": "many"})", "7", "null"}) {
        // A good record comes first in each pass, so the default seen afterwards proves that the
        // bad element replaced it.
        Serve(R"({"Tuning": {"laps": 5}})");
        Serve(fmt::format(R"({{"Tuning": {}}})", element));
        EXPECT_EQ(tuning.Get(), tuning.Default()) << element;
    }
    // Three elements give the default, but only two of them count as a failure to report.
    EXPECT_EQ(reports.Named("RemoteConfig.failToDeserializeResponse").size(), 2u);
}

TEST_F(RemoteConfigTest, AForcedUpdateDiscardsTheRunningDownload) {
    const Task<bool> load = Start();
    config.ForceUpdate();
    // This answers the download that the forced one replaced. Its 4 laps are ignored and the load
    // goes on waiting.
    http.Answer(200, R"({"Tuning": {"laps": 4}})");
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(tuning.Get()->laps, 3);
    http.Answer(200, R"({"Tuning": {"laps": 5}})");
    // The load began before the forced update, yet it ends with the result of the newer download.
    EXPECT_TRUE(load.Result());
    EXPECT_EQ(tuning.Get()->laps, 5);
}

TEST_F(RemoteConfigTest, ResumingDownloadsOnlyAStaleDocument) {
    Start();
    http.Answer(200, "{}");
    // The times add up: at 650 seconds the document is still fresh, at 670 resuming fetches a new
    // one.
    for (const auto& [seconds, open] : {std::pair(650, 0u), {20, 1u}}) {
        world.Tick(seconds);
        world.PauseChanged(false);
        EXPECT_EQ(http.OpenCount(), open);
    }
}

struct ABTestTest : RemoteConfigTest {
    static std::string Running(std::vector<ABTest::Test> tests) {
        return Json::Object({{"KelvoABTests", Json::Object({{"tests", ToJson(tests)}})}}).Dump();
    }

    /// The tests that the next download names.
    std::string Sent() {
        config.Download();
        // A failed answer keeps the current document, so looking at the request does not change
        // which tests are running.
        http.Answer(500);
        const std::string& url = http.requests.back().url;
        // Cuts the address from the first test parameter on. When there is none, find() returns
        // npos, and the limit turns that into an empty result instead of an exception.
        return url.substr(std::min(url.find("abt"), url.size()));
    }

    ABTest& tests = Service<ABTest>();
};

TEST_F(ABTestTest, ANewTestForcesOneDownloadAndIsAttributedOnce) {
    tests.Initialize();
    Serve(Running({{"nitro", "", 3}}));
    // The server has just learned nothing of the new test from the first request, so a second one
    // goes out to name it. The answer lists the same test and starts no third.
    ASSERT_EQ(http.OpenCount(), 1u);
    EXPECT_THAT(http.requests.back().url, EndsWith("&abt%5Bnitro%5D=3"));
    http.Answer(200, Running({{"nitro", "", 3}}));
    EXPECT_EQ(http.OpenCount(), 0u);

    Serve(Running({{"nitro", "b", 4}}));
    EXPECT_EQ(Sent(), "abt%5Bnitro%5D=4");
    const auto attributions = reports.Named("ABTestAttribution");
    // Version 3 arrived in two documents but counts once; version 4 in group b is the second
    // attribution.
    ASSERT_EQ(attributions.size(), 2u);
    EXPECT_EQ(DescribeParameters(attributions[0].parameters), "name: nitro\nversion: 3\ngroup: (undef)\n");

    // A finished test is still in the document but is no longer named in the request.
    Serve(Running({{"nitro", "b", 4, "finished"}}));
    EXPECT_EQ(Sent(), "");
}

TEST_F(ABTestTest, RefusedTestsAreSentNegativeAndNotAttributed) {
    // An unreadable stored list must not keep the tests from starting.
    Service<Preferences>().SetString("ABTest.KnowTests", "damaged");
    tests.Initialize();
    // New tests have to be refused before the document that brings one arrives.
    tests.DisableNewTests();
    Serve(Running({{"nitro", "a", 3}}));
    tests.DisableSpecificTest("emp");
    // Ends the download that is open at this point, so that Sent() looks at a request of its own.
    http.Answer(500);
    // A refused test is sent with its version negated, so 3 becomes -3. The test named "emp" was
    // in no document, has no known version, and goes out as -1.
    EXPECT_EQ(Sent(), "abt%5Bnitro%5D=-3&abt%5Bemp%5D=-1");
    EXPECT_TRUE(reports.Named("ABTestAttribution").empty());
}

}  // namespace
}  // namespace velkor
