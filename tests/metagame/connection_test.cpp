/*
 * Checks how the client connects, fails, times out and is dropped, against a loopback server or a
 * bare socket that the test drives by hand. The fixture notes each connection event by name, and
 * Events hands over the notes so far. Two clocks matter: sockets need real time to pass data,
 * while heartbeats and timeouts follow the world's time, so each wait has to use the clock its
 * result depends on.
 */
#include "foundation/module_data.h"
#include "programs/sandbox/metagame_check/metagame_initializer_test.h"
#include "tests/metagame/loopback_metagame.h"

namespace velkor {
namespace {

using namespace mirabo;
using namespace std::string_literals;
using testing::ElementsAre;

struct MetagameConnection : LoopbackMetagameTest {
    MetagameConnection() {
        client->OnConnected.Connect([this] { events.push_back("connected"); });
        client->OnDisconnected.Connect([this](auto&, auto&) { events.push_back("disconnected"); });
        client->OnFailedToConnect.Connect([this](auto&, auto&) { events.push_back("failed"); });
        client->OnKicked.Connect([this](auto&, auto&) { events.push_back("kicked"); });
    }

    std::vector<std::string> Events() {
        // Steps the world first so that events still on their way are delivered, then leaves the
        // list empty for the next check.
        Step(3);
        return std::exchange(events, {});
    }

    /// Connects to a socket through which the test says whatever it likes.
    TcpSocket ConnectToBareSocket() {
        // Port 0 lets the system choose a free port.
        TcpSocket listener = TcpSocket::Listen(0, TcpSocket::Reach::Loopback);
        const auto connecting = client->Connect("127.0.0.1", listener.Port());
        std::optional<TcpSocket> peer;
        RunUntilInRealTime([&] { return (peer = listener.Accept()).has_value(); });
        // The connection is not complete until the peer sends its welcome, so this has to come
        // before the wait on connecting.
        peer.value().Send(Frame{Frame::Kind::Welcome}.Encode());
        EXPECT_TRUE(AwaitInRealTime(connecting));
        return std::move(*peer);
    }

    std::vector<std::string> events;
};

TEST_F(MetagameConnection, EachWayOfEndingRaisesItsOwnEvent) {
    ASSERT_TRUE(Connect());
    EXPECT_EQ(handshake, R"({"stack":"default"})");
    // A requested disconnect raises no event of its own, unlike the forced one below.
    client->Disconnect();
    EXPECT_THAT(Events(), ElementsAre("connected"));

    Connect();
    client->ForceDisconnect();
    EXPECT_THAT(Events(), ElementsAre("connected", "disconnected"));

    Connect();
    server.Kick(session);
    RunUntilInRealTime([&] { return !client->IsConnected(); });
    EXPECT_THAT(Events(), ElementsAre("connected", "kicked"));

    // The listener is a temporary that closes at the end of this statement, which leaves a port
    // where nobody listens.
    const int closedPort = TcpSocket::Listen(0, TcpSocket::Reach::Loopback).Port();
    EXPECT_FALSE(AwaitInRealTime(client->Connect("127.0.0.1", closedPort)));
    EXPECT_THAT(Events(), ElementsAre("failed"));
}

TEST_F(MetagameConnection, AFaultThatLeavesTheLinkOpenEndsNothingElse) {
    std::optional peer = ConnectToBareSocket();
    const auto request = client->Request("route", Json::Object());
    // The error carries the id of the client's first request but a body that cannot be read. It
    // ends that request and leaves the connection open.
    peer->Send(Frame{Frame::Kind::Error, 1, "", "garbage"}.Encode());
    EXPECT_EQ(AwaitInRealTime(request).error.value().code, "unreadable_error");
    EXPECT_TRUE(client->IsConnected());
    // Closing the peer's end shows that the client still notices the loss afterwards.
    peer.reset();
    RunUntilInRealTime([&] { return !client->IsConnected(); });
    EXPECT_THAT(Events(), ElementsAre("connected", "disconnected")) << "still heard after the fault";
}

TEST_F(MetagameConnection, ANewAttemptEndsTheOldAndIgnoresItsLateEvent) {
    Connect();
    client->ForceDisconnect();
    const auto first = client->Connect("127.0.0.1", server.Port());
    const auto second = client->Connect("localhost", server.Port());
    // The result is there without waiting, because starting the second attempt ends the first.
    EXPECT_FALSE(first.Result());
    EXPECT_TRUE(AwaitInRealTime(second));
    // The forced disconnect had not been reported yet when the new attempt began, so it never
    // shows up, and neither does a failure of the first attempt.
    EXPECT_THAT(Events(), ElementsAre("connected", "connected"));

    const auto abandoned = client->Connect("127.0.0.1", server.Port());
    client->Destroy();
    EXPECT_FALSE(abandoned.Result());
}

TEST_F(MetagameConnection, HeartbeatsKeepItOpenAndSilenceEndsIt) {
    Connect();
    for (int second = 0; second < 70; ++second) {
        world.Tick(1.0);
        // Each world second is followed by 4 ms of real time, so that heartbeats can cross the
        // loopback before the next one.
        RunUntilInRealTime([] { return false; }, 0.004);
    }
    EXPECT_THAT(Events(), ElementsAre("connected"));

    // The socket has to stay in scope: closing it would end the connection for another reason than
    // silence.
    const TcpSocket silent = ConnectToBareSocket();
    Run(31);
    EXPECT_THAT(Events(), ElementsAre("connected", "disconnected"));

    // The system completes the TCP connection for a listening socket even if nobody accepts it, so
    // the attempt ends for want of a welcome.
    const TcpSocket neverAccepts = TcpSocket::Listen(0, TcpSocket::Reach::Loopback);
    EXPECT_FALSE(Await(client->Connect("127.0.0.1", neverAccepts.Port()), 31));
}

TEST_F(MetagameConnection, ABrokenPeerEndsARequestInAnError) {
    // The two cut replies differ in one thing: if the peer then closes, the request is lost, and
    // if it stays open, the request waits until it times out. The byte strings need the s suffix,
    // since a plain literal would end at its first zero.
    const struct {
        std::string bytes;
        bool thenCloses;
        std::string code;
    } peers[] = {
        {Frame{Frame::Kind::Error, 1, "", "garbage"}.Encode(), false, "unreadable_error"},
        {Frame{Frame::Kind::Reply, 2, "", "{}"}.Encode().substr(0, 9), true, "connection_lost"},
        {Frame{Frame::Kind::Reply, 3, "", "{}"}.Encode().substr(0, 9), false, "timeout"},
        {"\x00\x10\x00\x01"s, false, "connection_lost"},
        {"\x00\x00\x00\x06\x63\x00\x00\x00\x05\x00"s, false, "connection_lost"},
        {Frame{Frame::Kind::Request, 6}.Encode(), false, "connection_lost"},
    };
    for (const auto& [bytes, thenCloses, code] : peers) {
        std::optional peer = ConnectToBareSocket();
        const auto request = client->Request("route", Json::Object());
        peer->Send(bytes);
        if (thenCloses) peer.reset();
        // A timeout needs the world's clock to run, while the other codes come from what the
        // socket delivers.
        const RawReply reply = code == "timeout" ? Await(request) : AwaitInRealTime(request);
        EXPECT_EQ(reply.error.value().code, code);
    }
}

TEST_F(MetagameConnection, CarriesLargeBodiesAndAnErrorsMetadata) {
    Connect();
    const std::string large(Frame::MaxBytes - 100, 'x');
    // Twice the body is beyond the frame limit, so the request fails at once and nothing reaches
    // the server.
    EXPECT_EQ(client->Request("r", large + large).Result().error.value().msg, "Failed to send request");
    const auto echo = client->Request("r", large);
    const Request request = NextRequest();
    server.Reply(request, request.body);
    // The body travels as a JSON string, and the two extra characters are its quotes.
    EXPECT_EQ(AwaitInRealTime(echo).record.size(), large.size() + 2);

    for (const auto& [metadata, data] :
         {std::pair{MiraboError{"1", "", {{"k", "v"}}}, R"({"k":"v"})"}, {{}, "{}"}}) {
        const auto failing = client->Request("r", {});
        server.Fail(NextRequest(), metadata);
        EXPECT_EQ(AwaitInRealTime(failing).error.value().data.Dump(), data);
    }
}

TEST_F(MetagameConnection, MayBeDroppedWhenItHearsOfAKickAndSurvivesAThrowingListener) {
    Connect();
    client->Subscribe("news", [](auto&) { throw std::runtime_error("oops"); });
    // Drops the client from inside its own event. The open request must still get its answer, and
    // the exception thrown for the news before must not stop the kick from being handled.
    client->OnKicked.Connect([this](auto&, auto&) { client = nullptr; });
    const auto open = client->Request("r", {});
    server.Push(session, "news", "{}");
    server.Kick(session);
    EXPECT_EQ(AwaitInRealTime(open).error.value().code, "424");
    EXPECT_THAT(log.Errors(), ElementsAre("Exception ocurred on dispatcher list: oops"));
}

TEST_F(MetagameConnection, TheSelfChecksButtonsWaitForAConnection) {
    using namespace metagame_check;
    // The buttons take no address, so the port goes into the shared data that they read.
    ModuleData::Load<MetagameCheckData>().port = server.Port();
    auto& check = SceneObject::Create("Check").AddComponent<MetagameInitializerTest>();
    // These are pressed without a connection. Had either request been kept for later, it would
    // turn up in the counts below.
    check.Disconnect();
    check.RequestQueue();
    EXPECT_EQ(check.ConnectOffline().Result().record.response.player.softCurrency, 100);
    check.RequestOffQueue();

    check.Connect();
    // Taking the authentication request off the list leaves room for exactly one more, the file
    // request.
    EXPECT_EQ(NextRequest().route, "metagame.playerHandler.authenticate");
    check.RequestQueueNoResponse();
    Run(0.9);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(NextRequest().body, R"({"fileName":"league"})");
}

}  // namespace
}  // namespace velkor
