/*
 * Drives MetagameRequestHandler over a loopback connection on which the test plays the server: it
 * takes each request with NextRequest, then answers it, fails it or cuts the session. Callers are
 * coroutines that add their outcome to story when they resume, and the abort callback adds its own
 * entries, so a test can compare what happened, and in which order, as a list of strings. The
 * tests at the end need no server: they try the offline client and the proxies that answer, delay
 * or pass on requests.
 */
#include "metagame/client/client_proxies.h"
#include "metagame/providers/providers.h"
#include "tests/metagame/loopback_metagame.h"
#include "tests/metagame/offline_player.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// Notes "NAME CODE" each time that a caller resumes.
Task<> Note(std::vector<std::string>* story, std::string name, Task<Reply<HashResponse>> request) {
    // The name and the request are held by value because the coroutine outlives the call that
    // started it. The story is only pointed at, so it has to outlive every caller still waiting.
    const auto reply = co_await request;
    story->push_back(name + " " + (reply.error ? reply.error->code : "ok"));
}

struct RequestQueue : LoopbackMetagameTest {
    // The new handler replaces the old one and has its aborts noted in the same story as the
    // callers.
    void Open(std::shared_ptr<IMetagameClient> over) {
        handler = std::make_shared<MetagameRequestHandler>(std::move(over));
        handler->AbortCallback.Connect([this](const HandlerRequest& request, const ErrorResponse&) {
            story.push_back("abort " + request.route);
        });
    }

    void SetUp() override {
        ASSERT_TRUE(Connect());
        Open(client);
    }

    // Starts all the callers without waiting for any; each goes on by itself until its reply
    // comes.
    void Queue(const std::vector<std::string>& routes) {
        for (const auto& route : routes)
            Note(&story, route, handler->Request<HashResponse>(route, Json::Object()));
    }

    /// What has happened once that many things have, and a little later.
    std::vector<std::string> Story(size_t length) {
        RunUntilInRealTime([&] { return story.size() >= length; }, 20.0);
        // The extra steps give a caller that wrongly resumes twice the time to show up. Emptying
        // the story afterwards lets the next round start from nothing.
        Step(3);
        return std::exchange(story, {});
    }

    std::vector<std::string> story;
    std::shared_ptr<MetagameRequestHandler> handler;
};

TEST_F(RequestQueue, RunsOneAtATimeWhileOthersPassIt) {
    Queue({"a", "b"});
    Note(&story, "beside", handler->RequestOffQueue<HashResponse>("beside", Json::Object()));
    const Request first = NextRequest();
    server.Fail(NextRequest(), {"500", "Down"});
    EXPECT_THAT(Story(1), ElementsAre("beside 500"));
    // Two requests mean that "b" has not been sent: "a" is unanswered, and the failure beside the
    // queue did not move it on.
    EXPECT_EQ(requests.size(), 2u);

    server.Reply(first, "{}");
    // The same answer twice must not be taken for the reply to "b". Ids count requests in the
    // order sent, so "a" is 1, "beside" is 2 and "b" is 3.
    server.Reply(first, "{}");
    const Request second = NextRequest();
    EXPECT_EQ(second.route, "b");
    EXPECT_EQ(second.id, 3u);
    server.Reply(second, "{}");
    EXPECT_THAT(Story(2), ElementsAre("a ok", "b ok"));
}

// One handler serves all the rounds, so each also shows that the queue works again after an abort.
// The lost connection has to come last, because the request after the loop relies on there being
// none.
TEST_F(RequestQueue, AnyFailureAbortsItAndEveryCallerResumesOnce) {
    const std::pair<std::string, std::function<void(const Request&)>> failures[] = {
        {"403", [&](auto& request) { server.Fail(request, {"403", "No"}); }},
        {"424", [&](auto& request) { server.Fail(request, {"424", "The server's own"}); }},
        {"000", [&](auto& request) { server.Reply(request, ""); }},
        {"000", [&](auto& request) { server.Reply(request, "\xff{ garbage"); }},
        {"000", [&](auto& request) { server.Reply(request, R"({"Hashes":[1]})"); }},
        {"timeout",
         [&](auto& request) {
             // Nothing may happen after 9.5 seconds, and the request must have timed out by 10.1.
             // The reply that follows is too late and must change nothing.
             Run(9.5);
             EXPECT_TRUE(story.empty());
             Run(0.6);
             server.Reply(request, "{}");
         }},
        {"connection_lost", [&](auto& request) { server.Kick(request.session); }},
    };
    for (const auto& [code, fail] : failures) {
        Queue({"a", "b", "c"});
        const Request request = NextRequest();
        EXPECT_EQ(request.route, "a");
        fail(request);
        // The request under way gets its own code, the two waiting behind it get 424 without being
        // sent, and the abort is told once: four entries.
        EXPECT_THAT(Story(4), ElementsAre("a " + code, "b 424", "c 424", "abort a"));
    }
    Queue({"unconnected"});
    EXPECT_THAT(Story(2), UnorderedElementsAre("unconnected not_sent", "abort unconnected"));
}

TEST_F(RequestQueue, AClientThatThrowsDoesNotBlockIt) {
    struct Throwing : NullMetagameClient {
        // This is no coroutine, so the exception comes straight out of the call and not out of an
        // awaited task.
        Task<RawReply> Request(std::string, Json) override { throw std::runtime_error("broken"); }
    };
    Open(std::make_shared<Throwing>());
    Queue({"a", "b"});
    // Nothing has to run first: each request has failed by the time Queue returns, so "b" meets an
    // empty queue and gets its own 000, not 424.
    EXPECT_THAT(story, UnorderedElementsAre("a 000", "abort a", "b 000", "abort b"));
}

TEST_F(RequestQueue, AReleaseCancelsQuietlyAndDropsTheLateReply) {
    Queue({"a", "b"});
    const Request canceled = NextRequest();
    handler->Release();
    EXPECT_THAT(Story(2), ElementsAre("a 424", "b 424"));

    Queue({"c", "d"});
    const Request next = NextRequest();
    // The late answer belongs to the canceled "a" and must not complete "c", which is now the
    // request under way.
    server.Reply(canceled, "{}");
    server.Reply(next, "{}");
    EXPECT_EQ(NextRequest().route, "d");
    EXPECT_THAT(Story(1), ElementsAre("c ok"));
    handler->Release();
}

TEST_F(RequestQueue, EverythingMayBeReleasedFromInsideACallback) {
    handler->OnRequestSuccess.Connect([this](auto&) {
        // Emptying the members first means that the fixture holds neither object while the
        // callback is still running inside them.
        std::exchange(handler, nullptr)->Release();
        std::exchange(client, nullptr)->Destroy();
    });
    const std::weak_ptr weak = client;
    Queue({"a", "b"});
    Note(&story, "beside", handler->RequestOffQueue<HashResponse>("beside", Json::Object()));
    const Request first = NextRequest();
    const Request beside = NextRequest();
    server.Reply(first, "{}");
    server.Reply(beside, "{}");
    // Only "a" had its reply in time. The others resume with 424, although an answer to "beside"
    // was sent as well.
    EXPECT_THAT(Story(3), ElementsAre("a ok", "b 424", "beside 424"));
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(log.Errors().empty());
}

using StandInClients = WorldTest;

TEST_F(StandInClients, TheOfflineOneSignsAPlayerInAndRefusesToFindAMatch) {
    Providers offline(std::make_shared<OfflineMetagameClient>(), ConfigDatabase::BuiltIn());
    EXPECT_FALSE(offline.authentication.AuthenticateUser({}).Result().error);
    EXPECT_TRUE(offline.authentication.GetConfigHashes({}).Result().record.hashes ==
                ConfigDatabase::BuiltInHashes());
    EXPECT_FALSE(offline.profile.OpenChest({}).Result().record.rewards.empty());
    EXPECT_FALSE(offline.store.GetDailyDeals().Result().record.deals.deals.empty());
    EXPECT_FALSE(offline.offer.GetOffers().Result().error);
    EXPECT_EQ(offline.match.FindMatch(GameMode::Versus, nullptr).Result().value().code, "000");
}

TEST_F(StandInClients, ProxiesAnswerDelayAndRelay) {
    const auto inner = std::make_shared<NullMetagameClient>();
    ThrottleProxy proxy(std::make_shared<OverrideResponseProxy>(inner, CannedReplies{{"known", "{}"}}),
                        {.latency = 1.0, .jitter = 0.005});
    const auto known = proxy.Request("known", {});
    const auto unknown = proxy.Request("unknown", {});
    // The delay is 1 second give or take the small jitter: 0.98 is too early for any answer, and
    // 1.06 is late enough for both. The unknown route reaches the inner client, which answers with
    // an error.
    Run(0.98);
    EXPECT_FALSE(known.IsDone());
    Run(0.08);
    EXPECT_EQ(known.Result().record, "{}");
    EXPECT_TRUE(unknown.Result().error);

    std::string kick;
    proxy.OnKicked.Connect([&](auto& error, auto& description) { kick = error + description; });
    // A kick raised by the innermost client has to pass through both proxies.
    inner->OnKicked("a", "b");
    EXPECT_EQ(kick, "ab");
}

}  // namespace
}  // namespace velkor
