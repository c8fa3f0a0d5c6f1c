/*
 * Tests the server's HTTP side over real connections: the handler that turns posted JSON into
 * match requests, and the upload and download of race records against a small replay service that
 * keeps them in a map.
 */
#include "engine/io/http_client.h"
#include "foundation/module_data.h"
#include "net/record/record_persistence.h"
#include "server/match_http_handler.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using ServerHttpTest = WorldTest;

TEST_F(ServerHttpTest, OnlyAWellFormedRequestAsksForAMatch) {
    MatchHttpHandler handler;
    handler.StartServer(0);
    std::vector<std::string> matchIds;
    const Subscription requests = handler.OnCreateMatchRequest().Subscribe(
        [&](const auto& request) { matchIds.push_back(request.matchId); });
    const auto post = [&](std::string body) {
        return AwaitInRealTime(Http::Send({.method = "POST", .url = handler.Url(), .body = body})).body;
    };

    // What is compared is the response's body, which carries the code as text.
    EXPECT_EQ(post("{"), "500");
    EXPECT_EQ(post(R"({"playerProfiles": ["a"], "trackID": "t", "matchID": "m"})"), "200");
    // The subscriber is checked after a step of the world, and the malformed body must have left
    // nothing for it.
    Step();
    EXPECT_THAT(matchIds, testing::ElementsAre("m"));
}

TEST_F(ServerHttpTest, ARecordGoesToTheReplayServiceAndComesBackByItsIds) {
    const UniqueId match = UniqueId::Generate();
    const UniqueId player = UniqueId::Generate();
    std::mutex lock;
    std::map<std::string, std::string> stored;
    int requests = 0;
    const HttpListener service([&](const HttpRequest& request) -> HttpResponse {
        // The listener may call this from another thread than the test's.
        const std::scoped_lock guard(lock);
        ++requests;
        // Braces evaluate from left to right, so `contains` is asked before operator[] inserts an
        // empty entry for an unknown address.
        if (request.method == "GET") return {stored.contains(request.url) ? 200 : 404, stored[request.url]};
        const auto part = [&](const char* name) {
            return std::ranges::find(request.form, name, &HttpFormPart::name)->content;
        };
        const Json ids = Json::Parse(part("params"));
        stored[fmt::format("/replays/{}-{}", ids["MatchId"].AsString(), ids["PlayerId"].AsString())] =
            part("match");
        return {201};
    });
    ModuleData::Load<ReplayServiceData>() = {service.Url("/replays"), service.Url("/replays/")};

    // These bytes are easily lost in a multipart form: a zero, a non-ASCII byte, and a final CR LF
    // like the one that precedes a boundary.
    const Bytes record{0, 1, 2, 255, '\r', '\n'};
    EXPECT_TRUE(AwaitInRealTime(RemoteFilePersistence::Upload(match, player, record)));
    EXPECT_EQ(AwaitInRealTime(RemoteFilePersistence::Load(match.ToString(), player.ToString())), record);
    EXPECT_FALSE(AwaitInRealTime(RemoteFilePersistence::Load(player.ToString(), match.ToString())));
    EXPECT_FALSE(AwaitInRealTime(RemoteFilePersistence::Load("../secret", player.ToString())));
    // The upload, the download and the swapped ids make three; "../secret" must be refused without
    // a request.
    EXPECT_EQ(requests, 3);
}

}  // namespace
}  // namespace velkor
