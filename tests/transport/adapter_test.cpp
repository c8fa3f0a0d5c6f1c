// The same cases for all three adapters, over real sockets on loopback.
#include "engine/core/enum_names.h"
#include "engine/scene/time.h"
#include "tests/engine/scene/world_test_base.h"
#include "transport/api_factory.h"
#include "transport/link/alt_udp.h"
#include "transport/link/engine_net.h"

namespace velkor {

// The test suite's names are made from these, so each case shows which adapter it ran on.
VELKOR_ENUM_NAMES(ConnectionAPI, Kcp, EngineNet, AltUdp);

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr MessageType Echo = 1;
constexpr MessageType EchoUnreliably = 2;
constexpr MessageType Unknown = 3;

struct Blob final : IMessageBase {
    explicit Blob(std::size_t size = 0, std::uint8_t fill = 0) : bytes(size, fill) {}
    void Serialize(INetworkWriter& writer) const override { writer.WriteBytesAndSize(bytes); }
    // value() throws if the bytes cannot be read. The tests rely on this to make a message with a
    // short body fail inside its handler.
    void Deserialize(INetworkReader& reader) override { bytes = reader.ReadBytesAndSize().value(); }
    Bytes bytes;
};

// Writes nothing at all, not even the size that an empty Blob still writes, so reading it as a
// Blob fails.
struct EmptyBody final : IMessageBase {
    void Serialize(INetworkWriter&) const override {}
    void Deserialize(INetworkReader&) override {}
};

struct Player {
    std::shared_ptr<IClient> client;
    std::vector<std::string> events;
    std::vector<Bytes> received;
};

class AdapterFixture : public WorldTest {
public:
    // Sets the adapter for both sides, since MakeClient reads the same field. The handlers record
    // who joined and left, and send each Blob back on the channel that its message type stands
    // for.
    void StartServer(ConnectionAPI chosen, int connectionLimit = 2) {
        api = chosen;
        server = MakeServer();
        server->Configure({.connectionLimit = connectionLimit});
        server->onConnectedHandler = [this](const auto& connection) {
            joined.push_back(connection->ConnectionId());
            if (admit) server->Admit(connection->ConnectionId());  // as a game server does when a racer joins
        };
        server->onDisconnectedHandler = [this](const auto& connection) {
            left.push_back(connection->ConnectionId());
        };
        server->RegisterHandler(Echo, [](const INetworkMessage& message) {
            message.Conn()->Send(Echo, message.ReadMessage<Blob>());
            return HandlerResult();
        });
        server->RegisterHandler(EchoUnreliably, [](const INetworkMessage& message) {
            message.Conn()->SendUnreliable(Echo, message.ReadMessage<Blob>());
            return HandlerResult();
        });
        // Port 0 lets the system choose a free one, which the players then read from
        // server->Port().
        ASSERT_TRUE(server->Listen(0));
        // The server is polled only while the world runs, so a test has to call Run or WaitFor
        // before it can expect an answer.
        polling = world.On(Phase::LateUpdate).Subscribe([this] { server->Poll(); });
    }

    // The factories build only Kcp and throw for the other two, which are therefore constructed
    // directly.
    std::shared_ptr<IServer> MakeServer() const {
        if (api == ConnectionAPI::AltUdp) return std::make_shared<AltUdpServer>();
        if (api == ConnectionAPI::EngineNet) return std::make_shared<EngineNetServer>();
        return ServerApiFactory::CreateServer(api);
    }

    std::shared_ptr<IClient> MakeClient() const {
        if (api == ConnectionAPI::AltUdp) return std::make_shared<AltUdpClient>();
        if (api == ConnectionAPI::EngineNet) return std::make_shared<EngineNetGameClient>();
        return ClientApiFactory::CreateClient(api);
    }

    // Hooks up the events before any connection exists, so that nothing is missed. A test may
    // bring its own client, such as a throttled one.
    Player& AddPlayer(std::shared_ptr<IClient> client = nullptr) {
        Player& player = players.emplace_back(Player{client ? client : MakeClient()});
        player.client->OnDisconnectedHandler().Connect([&] { player.events.push_back("lost"); });
        player.client->On<Blob>(Echo, [&](const Blob& blob) { player.received.push_back(blob.bytes); });
        return player;
    }

    // A success is recorded as "connected" and a failure as its code in digits, so one list shows
    // the order of everything that happened to a player.
    static void Dial(Player& player, int port) {
        player.client->Connect(
            "127.0.0.1", port, [&] { player.events.push_back("connected"); },
            [&](int code) { player.events.push_back(std::to_string(code)); });
    }

    Player& Join(std::shared_ptr<IClient> client = nullptr) {
        Player& player = AddPlayer(std::move(client));
        Dial(player, server->Port());
        // Any first event ends the wait, a refusal included, so a player returned from here is not
        // necessarily connected.
        WaitFor([&] { return !player.events.empty(); });
        return player;
    }

    // This waits in real time because the sockets are real. A timeout fails the test but returns
    // only from this helper, and the test's next lines still run.
    void WaitFor(const std::function<bool()>& condition) { ASSERT_TRUE(RunUntilInRealTime(condition, 30.0)); }

    ConnectionAPI api = ConnectionAPI::Kcp;
    bool admit = true;
    std::shared_ptr<IServer> server;
    Subscription polling;
    // Handlers and tests hold references to the players. A deque leaves these valid when another
    // player is added at the end, where a vector could move them.
    std::deque<Player> players;
    std::vector<int> joined;
    std::vector<int> left;
};

// Starts the server before each parameterised test. Tests on the plain fixture have to call
// StartServer themselves.
class Adapter : public AdapterFixture, public testing::WithParamInterface<ConnectionAPI> {
    void SetUp() override { StartServer(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(, Adapter,
                         testing::Values(ConnectionAPI::Kcp, ConnectionAPI::EngineNet, ConnectionAPI::AltUdp),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST_P(Adapter, CarriesMessagesOnBothChannelsToTheRightPeer) {
    Player& bystander = Join();
    Player& player = Join();
    const std::vector<Bytes> sent{Bytes(), Bytes(60'000, 1), Bytes(3, 2), Bytes(1187, 3)};
    for (std::size_t i = 0; i < 3; ++i) player.client->Send(Echo, Blob(sent[i].size(), i));
    // The unreliable message is sent only once the reliable ones are back, because the order
    // between the two channels is not fixed and the list is compared in order.
    WaitFor([&] { return player.received.size() == 3; });
    player.client->SendUnreliable(EchoUnreliably, Blob(1187, 3));
    WaitFor([&] { return player.received.size() == 4; });
    EXPECT_EQ(player.received, sent);
    EXPECT_THAT(bystander.received, IsEmpty());

    INetworkConnectionPool& pool = server->ConnectionPool();
    EXPECT_EQ(pool.ConnectionsCount(), 2);
    EXPECT_EQ(pool.Connections().at(1)->ConnectionId(), joined.at(1));
    // An unknown id gives a connection with the id 0, not a null pointer.
    EXPECT_EQ(pool.FindConnection(7)->ConnectionId(), 0);
    pool.FindConnection(joined.at(0))->Send(Echo, Blob(1));
    WaitFor([&] { return !bystander.received.empty(); });
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_P(Adapter, DisconnectIsQuietAndForceDisconnectIsHeardOnce) {
    Player& player = Join();
    player.client->Disconnect();
    // Sending after a disconnect must have no effect. The player hears no "lost" for a disconnect
    // it asked for, as the list of events below shows.
    player.client->Send(Echo, Blob());
    WaitFor([&] { return left.size() == 1; });

    Dial(player, server->Port());
    // The list of events still holds the first "connected", so waiting for it to fill, as Join
    // does, would return at once.
    WaitFor([&] { return player.client->IsConnected(); });
    player.client->ForceDisconnect();
    player.client->ForceDisconnect();
    WaitFor([&] { return left.size() == 2; });
    EXPECT_THAT(player.events, ElementsAre("connected", "connected", "lost"));
    EXPECT_EQ(left, joined);
    EXPECT_NE(joined[0], joined[1]);
}

TEST_P(Adapter, LastWordsArriveBeforeTheGoodbye) {
    Player& player = Join();
    const NetworkConnectionPtr connection = server->FindConnection(joined.at(0));
    connection->Send(Echo, Blob(1));
    // The message sent just before the stop must still arrive, while one sent after it is refused
    // with false.
    server->Stop();
    EXPECT_FALSE(connection->Send(Echo, Blob(2)));
    WaitFor([&] { return player.events.size() == 2; });
    EXPECT_EQ(player.events.back(), "lost");
    EXPECT_THAT(player.received, ElementsAre(Bytes(1)));
}

TEST_P(Adapter, AnUnknownTypeIsDroppedButAShortBodyCostsTheConnection) {
    Player& player = Join();
    player.client->Send(Unknown, Blob());
    player.client->Send(Echo, Blob());
    WaitFor([&] { return !player.received.empty(); });
    EXPECT_THAT(log.Errors(), ElementsAre("No handler for message type 3"));

    // The server fails to read this body and drops the sender. The second half turns the roles
    // round: the server sends the short body, and the client gives up the connection and reports
    // it as lost.
    player.client->Send(Echo, EmptyBody());
    WaitFor([&] { return !player.client->IsConnected() && left.size() == 1; });

    Player& second = Join();
    server->FindConnection(joined.at(1))->Send(Echo, EmptyBody());
    WaitFor([&] { return left.size() == 2; });
    EXPECT_THAT(second.events, ElementsAre("connected", "lost"));
}

TEST_P(Adapter, AFullServerTurnsNewcomersAway) {
    Join();
    Join();
    Player& third = Join();
    WaitFor([&] { return !third.client->IsConnected(); });
    // Kcp lets the third player connect and then drops it, while the other two refuse the
    // connection itself. In each case the server's own handlers hear nothing of it.
    const auto expected = api == ConnectionAPI::Kcp ? std::vector<std::string>{"connected", "lost"}
                                                    : std::vector<std::string>{"520"};
    EXPECT_EQ(third.events, expected);
    EXPECT_EQ(joined.size(), 2u);
    EXPECT_THAT(left, IsEmpty());
}

TEST_P(Adapter, ANewcomerWhoIsNotAdmittedLeavesInTimeAndHoldsNoSeat) {
    admit = false;
    Player& first = Join();
    Player& second = Join();
    Player& third = Join();
    EXPECT_EQ(third.events, std::vector<std::string>{"connected"}) << "newcomers hold no seat";
    // A seat is taken by Admit and not by connecting, so three can be connected at once although
    // the limit is two.
    EXPECT_TRUE(server->Admit(joined[0]));
    EXPECT_TRUE(server->Admit(joined[1]));
    EXPECT_FALSE(server->Admit(joined[2])) << "two may join";

    // Once the time to join has run out, only the third is dropped; the other two were admitted
    // before it ended.
    Run(NewcomerLimits::JoinTimeout + 0.1);
    WaitFor([&] { return third.events.size() == 2; });
    EXPECT_EQ(third.events, (std::vector<std::string>{"connected", "lost"}));
    EXPECT_EQ(left, std::vector{joined[2]});
    EXPECT_EQ(first.events.size() + second.events.size(), 2u) << "the admitted stay";
}

TEST_P(Adapter, ReportsWhyAConnectOrAListenFails) {
    EXPECT_FALSE(MakeServer()->Listen(server->Port()));

    Player& player = AddPlayer();
    Dial(player, 70'000);
    // 70'000 is above the highest port number, 65535. The failure is reported from within Connect,
    // so there is nothing to wait for.
    EXPECT_THAT(player.events, ElementsAre(api == ConnectionAPI::AltUdp ? "520" : "255"));

    const int deadPort = server->Port();
    server->Stop();
    player.events.clear();
    Dial(player, deadPort);
    // Giving up the first attempt and dialling again must leave two attempts that are each
    // reported once: one failure by 2 s and the other by 10.1 s. No "lost" may appear, since
    // neither attempt ever connected.
    player.client->ForceDisconnect();
    Dial(player, deadPort);
    Run(2.0);
    EXPECT_THAT(player.events, ElementsAre("520"));
    Run(8.1);
    EXPECT_THAT(player.events, ElementsAre("520", "520"));
}

TEST_P(Adapter, AHandlerMayDestroyItsClient) {
    Player& player = Join();
    // The client is destroyed while it is still calling this handler, and the echo of the second
    // message may arrive after it has gone. The adapter must touch neither the client nor its
    // callbacks from then on, so no "lost" is heard, though the server sees the player leave.
    player.client->On<Blob>(Echo, [&](const Blob&) { player.client.reset(); });
    player.client->Send(Echo, Blob());
    player.client->Send(Echo, Blob());
    WaitFor([&] { return left.size() == 1; });
    EXPECT_THAT(player.events, ElementsAre("connected"));
}

using KcpAdapter = AdapterFixture;

TEST_F(KcpAdapter, CarriesTheLargestBodiesAndDropsLargerOnes) {
    StartServer(ConnectionAPI::Kcp);
    Player& player = Join();
    // A Blob's size is written ahead of its bytes and counts towards the limit, so the largest
    // contents are four bytes smaller than the largest body.
    constexpr std::size_t SizeWord = 4;
    // These two are one byte over the limits of their channels, 1191 and 149'216 bytes. Each is
    // dropped with an error in the log, and the connection stays usable for the message that
    // follows.
    player.client->SendUnreliable(Echo, Blob(1192 - SizeWord));
    player.client->Send(Echo, Blob(149'217 - SizeWord));
    EXPECT_EQ(log.Errors().size(), 2u);
    player.client->Send(Echo, Blob(149'216 - SizeWord));
    WaitFor([&] { return !player.received.empty(); });
    EXPECT_EQ(player.received.at(0).size(), 149'216 - SizeWord);
}

TEST_F(KcpAdapter, TheFactoriesBuildKcpAloneAndItCannotThrottle) {
    EXPECT_THROW(ClientApiFactory::CreateClient(ConnectionAPI::AltUdp), std::logic_error);
    EXPECT_THROW(ServerApiFactory::CreateServer(ConnectionAPI::EngineNet), std::logic_error);
    Service<ThrottleConfig>().enabled = true;
    // No server is needed, because Connect throws before there is anything to reach.
    EXPECT_THROW(Dial(AddPlayer(), 7777), std::logic_error);
}

using EngineNetAdapter = AdapterFixture;

TEST_F(EngineNetAdapter, RaisesErrorEvents) {
    StartServer(ConnectionAPI::EngineNet, 1);
    std::vector<LinkError> errors;
    server->onConnectErrorHandler = [&](int, std::uint8_t error) { errors.push_back(LinkError{error}); };
    server->onDataErrorHandler = [&](const auto&, std::uint8_t error) { errors.push_back(LinkError{error}); };
    Player& player = Join();
    // The only seat is taken, so this attempt raises ServerFull. The short body from the first
    // player then raises BadMessage, which fixes the order expected below.
    Join();
    player.client->Send(Echo, EmptyBody());
    WaitFor([&] { return !left.empty(); });
    EXPECT_THAT(errors, ElementsAre(LinkError::ServerFull, LinkError::BadMessage));
}

TEST_F(EngineNetAdapter, ThrottlingDelaysEverythingAndLosesOnlyUnreliableMessages) {
    StartServer(ConnectionAPI::EngineNet);
    const auto throttled = [](double latency, float loss) {
        return std::make_shared<EngineNetGameClient>(std::make_unique<EngineNetGameClient::Throttler>(
            LineConditions{.latency = latency, .loss = loss}));
    };
    Player& slow = Join(throttled(0.2, 0.0f));
    slow.client->Send(Echo, Blob());
    const double sentAt = Time::RealNow();
    WaitFor([&] { return !slow.received.empty(); });
    // The delay applies in both directions, so an echo takes at least 2 * 0.2 s.
    EXPECT_GE(Time::RealNow() - sentAt, 0.4);

    // A loss of 1 drops every unreliable message, yet the player can still join and its reliable
    // message comes back.
    Player& lossy = Join(throttled(0.0, 1.0f));
    lossy.client->SendUnreliable(Echo, Blob(1));
    lossy.client->Send(Echo, Blob(2));
    // Leaves time for the unreliable message to turn up, so that its absence below means it was
    // lost and not just late.
    Run(1.5);
    WaitFor([&] { return !lossy.received.empty(); });
    EXPECT_THAT(lossy.received, ElementsAre(Bytes(2)));
}

}  // namespace
}  // namespace velkor
