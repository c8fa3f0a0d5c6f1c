#include "platform/metagame_link/link_thread.h"

#include <thread>

#include "tests/engine/scene/world_test_base.h"
#include "tests/platform/network/tcp_stranger.h"

namespace velkor::mirabo {
namespace {

/// A link on its thread, polled by the test's world at a time of the test's choosing, and one client of it
/// that speaks frames by hand.
struct LinkOnItsThread : WorldTest {
    void Listen(MiraboServer::Settings settings = {}) {
        link.emplace(std::move(settings));
        link->SessionOpened.Connect([this](auto session, auto&) {
            events.push_back("opened");
            address = link->AddressOf(session);
        });
        link->SessionClosed.Connect([this](auto) { events.push_back("closed"); });
        link->Requested.Connect([this](const auto& request) {
            events.push_back(request.body);
            callers.push_back(std::this_thread::get_id());
            if (request.body == "kick") link->Kick(request.session);
            if (request.body == "sign in") link->SignedIn(request.session);
            if (request.body == "throw") throw std::runtime_error("the handler failed");
            link->Reply(request, request.body);
        });
    }

    void Greet(TcpStranger& client) {
        client.Send(Frame{Frame::Kind::Handshake, ProtocolVersion}.Encode());
        ASSERT_TRUE(
            RunUntilInRealTime([&] { return Hear(client) && heard.back().kind == Frame::Kind::Welcome; }));
    }

    /// Whether anything came.
    bool Hear(TcpStranger& client) {
        reader.Append(client.Receive());
        const size_t before = heard.size();
        while (auto frame = reader.Next()) heard.push_back(std::move(*frame));
        return heard.size() > before;
    }

    static std::string Requests(std::initializer_list<std::string_view> bodies) {
        std::string bytes;
        uint32_t id = 0;
        for (const std::string_view body : bodies)
            Frame::EncodeTo(bytes, Frame::Kind::Request, ++id, "echo", body);
        return bytes;
    }

    std::optional<LinkThread> link;
    double now = 0.0;  ///< the link's time, which the test moves on
    bool realTime = true;
    Subscription polling = world.On(Phase::LateUpdate).Subscribe([this] {
        if (realTime) now = Time::RealNow();
        link->Poll(now);
    });
    std::vector<std::string> events;
    std::vector<std::thread::id> callers;
    std::string address;
    FrameReader reader;
    std::vector<Frame> heard;
};

TEST_F(LinkOnItsThread, RaisesASessionsEventsInOrderOnThePollersThreadAndSendsTheReplies) {
    Listen();
    {
        TcpStranger client("127.0.0.2", link->Port());
        Greet(client);
        heard.clear();
        client.Send(Requests({"one", "two", "throw", std::string(100'000, 'x')}));
        ASSERT_TRUE(RunUntilInRealTime([&] { return Hear(client) && heard.size() >= 4; }));
        ASSERT_EQ(heard.size(), 4u);
        EXPECT_EQ(heard[0], (Frame{Frame::Kind::Reply, 1, "", "one"}));
        EXPECT_EQ(heard[1], (Frame{Frame::Kind::Reply, 2, "", "two"}));
        EXPECT_EQ(heard[2].kind, Frame::Kind::Error);
        EXPECT_NE(heard[2].body.find("500"), std::string::npos) << heard[2].body;
        EXPECT_EQ(heard[3], (Frame{Frame::Kind::Reply, 4, "", std::string(100'000, 'x')}));
        EXPECT_EQ(address, "127.0.0.2");
    }
    ASSERT_TRUE(RunUntilInRealTime([&] { return events.back() == "closed"; }));
    EXPECT_THAT(events,
                testing::ElementsAre("opened", "one", "two", "throw", std::string(100'000, 'x'), "closed"));
    EXPECT_THAT(callers, testing::Each(std::this_thread::get_id()));
    EXPECT_EQ(link->AddressOf(1), "") << "forgotten with the session";
    EXPECT_THROW(link->Reply({1, 1, "", ""}, std::string(Frame::MaxBytes, 'x')), std::length_error);
}

/// The link may already have heard more of a session when its caller kicks it, and must not hand that on.
TEST_F(LinkOnItsThread, HandsOnNothingOfASessionAfterItsKick) {
    Listen();
    TcpStranger client("127.0.0.2", link->Port());
    Greet(client);
    // Many at once, so that the link hears most of them before the caller has kicked.
    std::string bytes = Requests({"kick"});
    for (uint32_t id = 2; id <= 200; ++id) Frame::EncodeTo(bytes, Frame::Kind::Request, id, "echo", "more");
    client.Send(bytes);
    // The opening may not have been raised yet.
    ASSERT_TRUE(RunUntilInRealTime([&] { return !events.empty() && events.back() == "closed"; }, 10));
    EXPECT_THAT(events, testing::ElementsAre("opened", "kick", "closed"));
}

/// The link's deadlines run on the time its caller's polls give, however much or little time really passes.
TEST_F(LinkOnItsThread, KeepsItsDeadlinesByThePollersTime) {
    Listen({.signInSeconds = 10});
    realTime = false;
    TcpStranger signs("127.0.0.2", link->Port());
    TcpStranger waits("127.0.0.3", link->Port());
    Greet(signs);
    Greet(waits);
    signs.Send(Requests({"sign in"}));
    ASSERT_TRUE(RunUntilInRealTime([&] { return events.size() == 3; }));
    Run(1.0);
    EXPECT_EQ(link->ConnectionCount(), 2u) << "no time has passed by the link's clock";

    FrameReader waitsFrames;
    bool kicked = false;
    now = 11.0;
    ASSERT_TRUE(RunUntilInRealTime(
        [&] {
            waitsFrames.Append(waits.Receive());
            while (const auto frame = waitsFrames.Next()) kicked |= frame->kind == Frame::Kind::Kick;
            return kicked;
        },
        10))
        << "the stranger who did not sign in";
    now = 14.0;
    // The count is the link's own; the closing is raised at the poll after.
    ASSERT_TRUE(
        RunUntilInRealTime([&] { return link->ConnectionCount() == 1 && events.back() == "closed"; }, 10));
    Hear(signs);
    EXPECT_FALSE(signs.Closed());
}

/// Helpers read and write many connections at once; each session is still heard in its own order on the
/// poller's thread, and each hears its own replies.
TEST_F(LinkOnItsThread, WithHelpersEachOfManyConnectionsIsHeardAndAnsweredInItsOwnOrder) {
    Listen({.helpers = 3});
    constexpr int Clients = 80;
    std::vector<std::unique_ptr<TcpStranger>> clients;
    for (int client = 0; client < Clients; ++client) {
        clients.push_back(std::make_unique<TcpStranger>(fmt::format("127.0.1.{}", client + 1), link->Port()));
        Greet(*clients.back());
    }
    std::vector<FrameReader> readers(Clients);
    std::vector<std::vector<Frame>> replies(Clients);
    for (int round = 0; round < 3; ++round) {
        for (int client = 0; client < Clients; ++client) {
            const std::string tag = fmt::format("{}.{}", client, round);
            clients[client]->Send(Requests({tag + " one", tag + " two", tag + " three"}));
        }
        ASSERT_TRUE(RunUntilInRealTime([&] {
            bool all = true;
            for (int client = 0; client < Clients; ++client) {
                readers[client].Append(clients[client]->Receive());
                while (auto frame = readers[client].Next()) replies[client].push_back(std::move(*frame));
                all &= replies[client].size() == 3u * (round + 1);
            }
            return all;
        }));
    }
    for (int client = 0; client < Clients; ++client) {
        ASSERT_EQ(replies[client].size(), 9u);
        for (int round = 0; round < 3; ++round) {
            const std::string tag = fmt::format("{}.{}", client, round);
            EXPECT_EQ(replies[client][3 * round], (Frame{Frame::Kind::Reply, 1, "", tag + " one"}));
            EXPECT_EQ(replies[client][3 * round + 2], (Frame{Frame::Kind::Reply, 3, "", tag + " three"}));
        }
        // Of one session, in the order sent.
        std::vector<std::string> heard, sent;
        for (const std::string& event : events) {
            if (event.starts_with(fmt::format("{}.", client))) heard.push_back(event);
        }
        for (int round = 0; round < 3; ++round) {
            for (const char* request : {" one", " two", " three"})
                sent.push_back(fmt::format("{}.{}{}", client, round, request));
        }
        EXPECT_EQ(heard, sent);
    }
    EXPECT_THAT(callers, testing::Each(std::this_thread::get_id()));
}

/// What was flushed before the link stops still goes out.
TEST_F(LinkOnItsThread, SendsWhatWasFlushedBeforeItStops) {
    Listen();
    TcpStranger client("127.0.0.2", link->Port());
    Greet(client);
    polling = {};
    client.Send(Requests({"one"}));
    ASSERT_TRUE(RunUntilInRealTime([&] {
        link->Wait(0.01);
        link->Poll(Time::RealNow());
        return events.size() == 2;
    }));
    link->Push(1, "metagame.push", "last");
    link.reset();
    heard.clear();
    ASSERT_TRUE(RunUntilInRealTime([&] { return Hear(client) && heard.size() == 2; }, 5));
    EXPECT_EQ(heard[0], (Frame{Frame::Kind::Reply, 1, "", "one"}));
    EXPECT_EQ(heard[1], (Frame{Frame::Kind::Push, 0, "metagame.push", "last"}));
}

}  // namespace
}  // namespace velkor::mirabo
