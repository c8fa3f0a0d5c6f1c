/*
 * Runs a real server on loopback sockets inside the test's world: the fixture polls it in
 * `LateUpdate`, so it is stepping the world that lets it read and answer. Tests reach it through a
 * `MiraboClient`, or through bare sockets that send hand-made frames where a peer has to be
 * silent, slow or wrong. The counts of opened and closed sessions, and the warnings in the log,
 * then show whom it served and which limit refused. The two frame tests need no server and check
 * the encoding and its reader alone.
 */
#include <deque>

#include "engine/io/user_folders.h"
#include "platform/metagame_link/mirabo_client.h"
#include "platform/metagame_link/mirabo_server.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/platform/metagame_link/tls_identity.h"
#include "tests/platform/network/tcp_stranger.h"

namespace velkor::mirabo {
namespace {

using namespace std::string_literals;

struct MetagameLink : WorldTest {
    void Listen(MiraboServer::Settings settings = {}) {
        // A second call replaces the server but leaves the counts as they are, so a test that goes
        // on counting resets them. The port may differ too, which is why `Echoes` asks for it at
        // each call.
        server.emplace(std::move(settings));
        server->SessionOpened.Connect([this](auto, auto&) { ++opened; });
        server->SessionClosed.Connect([this](auto) { ++closed; });
        server->Requested.Connect([this](const auto& request) { server->Reply(request, request.body); });
    }

    /// Whether a new client gets its request echoed.
    bool Echoes(const std::string& host, std::optional<TlsContext> tls = {}) {
        const auto client = std::make_shared<MiraboClient>(std::move(tls));
        client->Connect(host, server->Port(), "{}");
        RunUntilInRealTime([&] { return client->State() != MiraboClientState::Connecting; });
        const TaskSource<bool> echoed;
        const std::string body(100'000, 'x');
        client->Request(
            "echo", body, 10, [&](auto& reply) { echoed.SetResult(reply == body); },
            [&](auto&) { echoed.SetResult(false); });
        // Either callback settles the task, so a failed request ends the wait with false. The
        // callbacks hold `echoed` and `body` by reference, which this wait keeps alive until one
        // has run.
        return AwaitInRealTime(echoed.GetTask());
    }

    /// The warnings that name the setting, which a limit gives once as it begins to refuse.
    size_t Warnings(std::string_view setting) const {
        return static_cast<size_t>(std::ranges::count_if(log.Lines(LogLevel::Warning), [&](const auto& line) {
            return line.find(setting) != std::string::npos;
        }));
    }

    std::optional<MiraboServer> server;
    int opened = 0;
    int closed = 0;
    // Needs a server from the first step of the world on, so a test starts one before it runs any
    // frame. Declared after the server, it is destroyed first, and no poll can reach a server that
    // is gone.
    Subscription polling = world.On(Phase::LateUpdate).Subscribe([this] { server->Poll(Time::RealNow()); });
};

TEST(MetagameFrame, HasTheDocumentedLayoutAndSurvivesAnySplit) {
    const Frame frame{Frame::Kind::Request, 258, "ab", "{}"};
    // The length, 10, comes first and does not count its own four bytes: 1 for the kind, 4 for the
    // id, 1 for the route's length, 2 for "ab" and 2 for "{}". Numbers are big-endian, so 258 ends
    // in 01 02. The literal is split before "ab" because a and b are hex digits, which `\x02`
    // would swallow.
    ASSERT_EQ(frame.Encode(), "\0\0\0\x0a\x03\0\0\x01\x02\x02"s + "ab{}");

    FrameReader reader;
    std::vector<Frame> read;
    for (const char byte : frame.Encode() + frame.Encode()) {
        reader.Append({&byte, 1});
        if (const auto next = reader.Next()) read.push_back(*next);
    }
    EXPECT_EQ(read, std::vector(2, frame));

    // The length of 6 is used up by the kind, the id and the route's length, so the one byte of
    // route that is promised lies outside the frame. The reader must throw rather than wait for
    // more.
    reader.Append("\0\0\0\x06\x03\0\0\0\0\x01"s);
    EXPECT_THROW(reader.Next(), SocketError);
}

/// A frame read into one read before holds the new frame alone, however long the old one's texts were.
TEST(MetagameFrame, AFrameReadOverAnotherHoldsItAlone) {
    const Frame longer{Frame::Kind::Request, 7, "metagame.playerHandler.changeName", R"({"Name":"Longer"})"};
    const Frame shorter{Frame::Kind::Push, 0, "", "{}"};
    FrameReader reader;
    reader.Append(longer.Encode() + shorter.Encode());
    Frame into;
    ASSERT_TRUE(reader.Next(into));
    EXPECT_EQ(into, longer);
    ASSERT_TRUE(reader.Next(into));
    EXPECT_EQ(into, shorter);
    EXPECT_FALSE(reader.Next(into));
    EXPECT_EQ(into, shorter);
}

/// The replies that a poll makes leave at its end, each connection's in one write, rather than one by one as
/// they are made.
TEST_F(MetagameLink, APollsRepliesToAConnectionLeaveTogetherAtItsEnd) {
    // Set up without `Listen`, whose handler would answer each request as well as the one
    // connected below.
    server.emplace(MiraboServer::Settings{});
    TcpSocket client = TcpSocket::Connect("127.0.0.1", server->Port());
    FrameReader reader;
    std::vector<Frame> heard;
    const auto hear = [&] {
        reader.Append(client.Receive());
        while (auto frame = reader.Next()) heard.push_back(std::move(*frame));
        return !heard.empty();
    };
    RunUntilInRealTime(
        [&] { return client.Send(Frame{Frame::Kind::Handshake, ProtocolVersion}.Encode()) > 0; });
    ASSERT_TRUE(RunUntilInRealTime(hear));
    ASSERT_EQ(heard[0].kind, Frame::Kind::Welcome);
    heard.clear();

    std::vector<std::string> arrivedWhileServing;
    server->Requested.Connect([&](const auto& request) {
        // Looks at the client's socket from inside the handler. Had the reply to "one" been
        // written as soon as it was made, it could turn up here while "two" is served; both looks
        // must find nothing. Sending the two requests in one write is what lets one poll serve
        // both.
        arrivedWhileServing.push_back(client.Receive());
        server->Reply(request, request.body);
    });
    client.Send(Frame{Frame::Kind::Request, 1, "echo", "one"}.Encode() +
                Frame{Frame::Kind::Request, 2, "echo", "two"}.Encode());
    ASSERT_TRUE(RunUntilInRealTime([&] { return hear() && heard.size() == 2; }));
    EXPECT_EQ(heard[0], (Frame{Frame::Kind::Reply, 1, "", "one"}));
    EXPECT_EQ(heard[1], (Frame{Frame::Kind::Reply, 2, "", "two"}));
    EXPECT_THAT(arrivedWhileServing, testing::ElementsAre("", ""));
}

TEST_F(MetagameLink, TlsWantsATrustedCertificateForTheHostThatWasDialled) {
    const TemporaryFolder folder;
    const auto genuine = WriteIdentity(folder.Path() / "genuine.pem", "localhost");
    const auto stranger = WriteIdentity(folder.Path() / "stranger.pem", "localhost");
    Listen({.tls = TlsContext::ForServer(genuine, genuine)});

    EXPECT_FALSE(Echoes("localhost", TlsContext::ForClient(stranger)));
    EXPECT_FALSE(Echoes("localhost", TlsContext::ForClient("")));
    // The certificate is trusted here, but it names localhost and not the address dialled.
    EXPECT_FALSE(Echoes("127.0.0.1", TlsContext::ForClient(genuine)));
    EXPECT_FALSE(Echoes("localhost"));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(Echoes("localhost", TlsContext::ForClient(genuine)));

    const auto elsewhere = WriteIdentity(folder.Path() / "elsewhere.pem", "elsewhere");
    Listen({.tls = TlsContext::ForServer(elsewhere, elsewhere)});
    // The reverse of the case above: the client trusts this very certificate, yet dialled a name
    // that it does not carry.
    EXPECT_FALSE(Echoes("localhost", TlsContext::ForClient(elsewhere)));
    EXPECT_THROW(TlsContext::ForClient(folder.Path() / "missing.pem"), SocketError);
}

TEST_F(MetagameLink, TheServerDropsWhoeverDoesNotGreetItAndServesTheRest) {
    Listen({.maxSessions = 1});
    for (const std::string& bytes : {""s, "GET / HTTP/1.1\r\n\r\n"s, Frame{Frame::Kind::Request, 1}.Encode(),
                                     Frame{Frame::Kind::Handshake, ProtocolVersion + 1}.Encode()}) {
        TcpSocket intruder = TcpSocket::Connect("127.0.0.1", server->Port());
        RunUntilInRealTime([&] { return intruder.Send(bytes) == bytes.size(); });
        if (bytes.empty()) EXPECT_TRUE(Echoes("127.0.0.1")) << "a silent newcomer holds no session";
        Step();
        Run(11);
        // No peer sends "never", so the wait can end early only by the `SocketError` of a dropped
        // connection. An intruder who is still connected after the 5 seconds makes the wait return
        // without a throw, and the test fails.
        EXPECT_THROW(RunUntilInRealTime([&] { return intruder.Receive() == "never"; }, 5), SocketError);
    }
    EXPECT_TRUE(Echoes("127.0.0.1"));
    EXPECT_TRUE(RunUntilInRealTime([&] { return closed == 2; }));
    // The two sessions are those of the two `Echoes` calls, so none of the four intruders was ever
    // given one.
    EXPECT_EQ(opened, 2);
}

TEST_F(MetagameLink, SilentAndSlowConnectionsLockNobodyOut) {
    constexpr size_t Unfinished = 256 << 10;
    Listen({.maxSessions = 32, .maxUnfinishedBytes = Unfinished});
    std::deque<TcpStranger> silent;
    std::deque<TcpStranger> drips;
    // Beside the body, the length counts 7 bytes: kind, id, route length and the one-letter route.
    // It comes to `MaxBytes` - 1, so the frame is not refused for its size and has to be held
    // while unfinished.
    const std::string hugeFrame =
        Frame{Frame::Kind::Request, 1, "r", std::string(Frame::MaxBytes - 8, 'x')}.Encode();
    size_t mostHeld = 0;
    size_t mostUnfinished = 0;
    const auto drip = world.On(Phase::EndOfFrame).Subscribe([&] {
        // Sends the same first 4096 bytes each time: after the first piece, whose header announces
        // the huge frame, the rest pass for its body. Some 64 such pieces, over all drips
        // together, reach the limit of 262144 bytes.
        for (TcpStranger& stranger : drips) stranger.Send(std::string_view(hugeFrame).substr(0, 4096));
        mostHeld = std::max(mostHeld, server->ConnectionCount());
        mostUnfinished = std::max(mostUnfinished, server->UnfinishedBytes());
    });

    int served = 0;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 100; ++i)
            silent.emplace_back(fmt::format("127.0.0.{}", 2 + i % 8), server->Port());
        for (int i = 0; i < 2; ++i) {
            drips.emplace_back("127.0.0.10", server->Port())
                .Send(Frame{Frame::Kind::Handshake, ProtocolVersion}.Encode());
        }
        served += Echoes("127.0.0.1");
    }
    EXPECT_EQ(served, 10);
    EXPECT_EQ(silent.size(), 1000u);
    EXPECT_LE(mostHeld, 32u + 64u) << "sessions and newcomers";
    EXPECT_GT(mostUnfinished, Unfinished / 2) << "the drips arrived";
    EXPECT_LE(mostUnfinished, Unfinished);
    EXPECT_EQ(Warnings("(maxNewcomers 64)"), 1u) << "said once, not at each newcomer dropped";
    EXPECT_EQ(Warnings("(maxUnfinishedBytes 262144)"), 1u);
}

TEST_F(MetagameLink, AFullServerTakesAPlaceFromTheAddressThatHoldsTheMostAndOnlyFromIt) {
    // One address may hold as many sessions as the whole server, so that it is the full server
    // that decides below and not the limit for each address.
    Listen({.maxSessions = 8, .sessionsPerAddress = 8});
    const std::string greeting = Frame{Frame::Kind::Handshake, ProtocolVersion}.Encode();
    std::deque<TcpStranger> greedy;
    for (int i = 0; i < 8; ++i) greedy.emplace_back("127.0.0.2", server->Port()).Send(greeting);
    ASSERT_TRUE(RunUntilInRealTime([&] { return opened == 8; }, 10));

    TcpStranger other("127.0.0.3", server->Port());
    other.Send(greeting);
    EXPECT_TRUE(RunUntilInRealTime([&] { return opened == 9 && closed == 1; }, 10))
        << "the address that filled the server gave up its oldest";
    greedy.emplace_back("127.0.0.2", server->Port()).Send(greeting);
    Run(1);
    EXPECT_EQ(opened, 9) << "it takes no place back from one that holds fewer";
    EXPECT_TRUE(Echoes("127.0.0.1"));
    EXPECT_EQ(opened, 10);
    EXPECT_EQ(Warnings("(maxSessions 8, -sessions)"), 1u) << "said once, not at each greeting";

    // Two blocks a place apart would take it from each other back and forth.
    Listen({.maxSessions = 3, .sessionsPerAddress = 3});
    opened = closed = 0;
    std::deque<TcpStranger> near;
    for (const char* from : {"127.0.0.2", "127.0.0.2", "127.0.0.3"})
        near.emplace_back(from, server->Port()).Send(greeting);
    ASSERT_TRUE(RunUntilInRealTime([&] { return opened == 3; }, 10));
    near.emplace_back("127.0.0.3", server->Port()).Send(greeting);
    Run(1);
    EXPECT_EQ(opened, 3) << "one more than the greeter's is not enough to give up a place";
    EXPECT_EQ(closed, 0);
}

TEST_F(MetagameLink, StrangersWhoHaveNotSignedInMakeRoomFromTheAddressThatHoldsTheMost) {
    Listen({.signInSeconds = 60, .maxStrangers = 4});
    const std::string greeting = Frame{Frame::Kind::Handshake, ProtocolVersion}.Encode();
    const auto kicked = [](TcpStranger& stranger, FrameReader& reader) {
        reader.Append(stranger.Receive());
        bool kick = false;
        while (const auto frame = reader.Next()) kick |= frame->kind == Frame::Kind::Kick;
        return kick;
    };
    TcpStranger early("127.0.0.3", server->Port());
    FrameReader earlyFrames;
    early.Send(greeting);
    ASSERT_TRUE(RunUntilInRealTime([&] { return opened == 1; }, 10));
    std::deque<TcpStranger> crowd;
    std::deque<FrameReader> crowdFrames(6);
    for (int i = 0; i < 6; ++i) {
        crowd.emplace_back("127.0.0.2", server->Port()).Send(greeting);
        // Waiting for each opening fixes the order of age that the expectations below rely on.
        // Sessions dropped since still count as opened.
        ASSERT_TRUE(RunUntilInRealTime([&] { return opened == 2 + i; }, 10));
    }
    Run(0.5);
    EXPECT_FALSE(kicked(early, earlyFrames)) << "the oldest, but from the address that holds the fewest";
    // The early stranger and crowd 0 to 2 fill the 4 places. Crowd 3, 4 and 5 then each push out
    // the oldest of their own address, 0, 1 and 2 in turn, which leaves the early one and the last
    // three.
    for (size_t at = 0; at < crowd.size(); ++at) EXPECT_EQ(kicked(crowd[at], crowdFrames[at]), at < 3) << at;
    EXPECT_EQ(Warnings("(maxStrangers 4)"), 1u) << "said once, not at each stranger dropped";
}

}  // namespace
}  // namespace velkor::mirabo
