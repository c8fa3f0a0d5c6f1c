/*
 * Tests KcpLink, as server and as client, over a simulated network with simulated time. In most
 * tests a bare socket, the stranger, plays the other side with segments written by hand, so the
 * exact bytes and times can be checked. The fixture pumps both links once in each LateUpdate, and
 * their events and frames pile up in the End structs. Frames last 10 ms, and Exchange advances by
 * one frame, so the time stamps in the expected segments follow from the number of exchanges
 * before them. Further tests forge handshakes from many addresses, or join two real links over a
 * bad line.
 */
#include "platform/kcp/kcp_link.h"

#include "engine/scene/time.h"
#include "platform/network/simulated_network.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = LinkEvent::Kind;

// KCP commands: Push carries data, Ack confirms one sequence number, Probe asks for the size of
// the receive window and Answer tells it.
constexpr std::uint8_t Push = 81, Ack = 82, Probe = 83, Answer = 84;

Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// A segment spelled out by hand, apart from the code under test.
struct Raw {
    std::uint8_t command = Push;
    // Counts the fragments of the message still to come, so the last or only one has 0.
    std::uint8_t fragment = 0;
    // The window that the server announces. A client announces 2048, so its expected segments
    // override this.
    std::uint16_t window = 4096;
    // Milliseconds in a single byte, which is enough for the first 255 ms of a test.
    std::uint8_t time = 0;
    std::uint8_t sequence = 0;
    // The next sequence number the sender is waiting for: everything below it has arrived.
    std::uint8_t received = 0;
    Bytes data;

    // Writes the 24-byte KCP header in little-endian order, then the data. Being implicit, it lets
    // a segment be appended to Bytes with operator+, so several can share one datagram.
    operator Bytes() const {
        const auto low = static_cast<std::uint8_t>(window), high = static_cast<std::uint8_t>(window >> 8);
        return Bytes{0, 0, 0, 0, command, fragment, low, high} + Bytes{time, 0, 0, 0, sequence, 0, 0, 0} +
               Bytes{received, 0, 0, 0, static_cast<std::uint8_t>(data.size()), 0, 0, 0} + data;
    }
};

// The first byte of a datagram selects the channel: 1 for KCP segments, 2 for an unreliable frame
// whose bytes follow as they are. Within the reliable data a leading byte gives the purpose: 1 is
// the handshake, 3 a frame and 4 a disconnect.
const Bytes Reliable{1};

class KcpLinkTest : public WorldTest {
public:
    struct End {
        std::unique_ptr<KcpLink> link;
        std::vector<Kind> events;
        std::vector<Bytes> frames;

        void Pump() {
            // Most tests never dial, and then the client has no link.
            if (!link) return;
            while (auto event = link->Poll(Time::RealNow())) {
                if (event->kind == Kind::Received) {
                    frames.emplace_back(event->frame.begin(), event->frame.end());
                } else {
                    events.push_back(event->kind);
                }
            }
            // Comes after polling, so that what has just arrived is acknowledged within the same
            // frame. Exchange relies on this.
            link->Flush(Time::RealNow());
        }
    };

    KcpLinkTest() {
        frameSeconds = 0.01;
        // Twelve is the number of connections that can be admitted, which the newcomer tests count
        // on.
        server.link = std::make_unique<KcpLink>(CurrentDatagramNetwork().Listen(address.port), 12);
        stranger = CurrentDatagramNetwork().Listen(0);
        world.On(Phase::LateUpdate).Connect([this] {
            server.Pump();
            client.Pump();
        });
    }

    void Dial(Endpoint to) {
        client.link = std::make_unique<KcpLink>(CurrentDatagramNetwork().Connect(to), to, Time::RealNow());
    }

    /// What the server sends to the stranger within a frame of getting this datagram.
    std::vector<Bytes> Exchange(const Bytes& datagram) {
        stranger->Send(address, datagram);
        Step();
        return Heard();
    }

    std::vector<Bytes> Heard() {
        std::vector<Bytes> heard;
        while (const auto datagram = stranger->Receive())
            heard.emplace_back(datagram->bytes.begin(), datagram->bytes.end());
        return heard;
    }

    // Opens a connection for the stranger in three frames: its handshake, a frame in which the
    // server answers, and the acknowledgement of that answer. In a fresh test the answer is
    // stamped 20, and the clock stands at 30 ms afterwards. Both sides have then used sequence 0,
    // so the next one is 1.
    void ShakeHands() {
        Exchange(Reliable + Raw{.data = {1}});
        Exchange({});
        Exchange(Reliable + Raw{.command = Ack, .time = 20, .received = 1});
    }

    // Declared before the sockets and links, so that it is destroyed after them.
    SimulatedNetwork network{world};
    SimulatedHost& host = network.Join(world);
    const Endpoint address{.port = 7777};
    std::unique_ptr<IDatagramSocket> stranger;
    End server;
    End client;
};

TEST_F(KcpLinkTest, AClientOpensWithAHandshakeAndGivesUpAfterTenSeconds) {
    Dial({.port = static_cast<std::uint16_t>(stranger->Port())});
    // No frame has passed yet: the link sends its handshake as soon as it is made.
    EXPECT_THAT(Heard(), ElementsAre(Reliable + Raw{.window = 2048, .data = {1}}));
    Run(0.2);
    // The unanswered segment is sent again after 200 ms, the same but for its time.
    EXPECT_THAT(Heard(), ElementsAre(Reliable + Raw{.window = 2048, .time = 200, .data = {1}}));
    // Adds up to 9.9 seconds, just short of the limit, and the next run passes it at 10.1.
    Run(9.7);
    EXPECT_THAT(client.events, IsEmpty());
    Run(0.2);
    EXPECT_THAT(client.events, ElementsAre(Kind::Disconnected));
}

TEST_F(KcpLinkTest, AServerSpeaksTheProtocolByteForByte) {
    EXPECT_THAT(Exchange(Reliable + Raw{.time = 7, .data = {1}}), IsEmpty());
    // An acknowledgement repeats the time of the segment it confirms, here 7, while the server's
    // own handshake carries its clock, 20 ms after two frames.
    EXPECT_THAT(Exchange({}), ElementsAre(Reliable + Raw{.command = Ack, .time = 7, .received = 1} +
                                          Raw{.time = 20, .received = 1, .data = {1}}));

    // Two fragments, the last one first.
    EXPECT_THAT(Exchange(Reliable + Raw{.command = Ack, .time = 20, .received = 1} +
                         Raw{.sequence = 2, .received = 1, .data = {0xBB}}),
                ElementsAre(Reliable + Raw{.command = Ack, .sequence = 2, .received = 1}));
    EXPECT_THAT(Exchange(Reliable + Raw{.fragment = 1, .sequence = 1, .received = 1, .data = {3, 0xAA}} +
                         Raw{.command = Probe}),
                ElementsAre(Reliable + Raw{.command = Ack, .sequence = 1, .received = 3} +
                            Raw{.command = Answer, .received = 3}));
    Exchange({2, 0xCC});
    EXPECT_THAT(server.frames, ElementsAre(Bytes{0xAA, 0xBB}, Bytes{0xCC}));

    // Nothing is stepped before Heard, so Disconnect itself has to send what is queued. The
    // unreliable frame leaves in its own datagram, ahead of the reliable one, which shares a
    // datagram with the farewell.
    server.link->Send(FirstConnectionId, Channel::Unreliable, Bytes{0xDD});
    server.link->Send(FirstConnectionId, Channel::Reliable, Bytes{0xEE});
    server.link->Disconnect(FirstConnectionId);
    EXPECT_THAT(Heard(),
                ElementsAre(Bytes{2, 0xDD},
                            Reliable + Raw{.time = 50, .sequence = 1, .received = 3, .data = {3, 0xEE}} +
                                Raw{.time = 50, .sequence = 2, .received = 3, .data = {4}}));
}

TEST_F(KcpLinkTest, TwoSkippedAcknowledgementsResendAtOnce) {
    ShakeHands();
    // These become sequences 1 to 3 and leave in the next frame, at 40 ms.
    for (std::uint8_t i = 0; i < 3; ++i) server.link->Send(FirstConnectionId, Channel::Reliable, Bytes{i});
    Exchange({});
    // One later acknowledgement may just be reordering, so nothing is resent yet. The second one
    // passes over sequence 1 again and brings it back at 60 ms, without waiting for the timeout.
    EXPECT_THAT(Exchange(Reliable + Raw{.command = Ack, .time = 40, .sequence = 2, .received = 1}),
                IsEmpty());
    EXPECT_THAT(Exchange(Reliable + Raw{.command = Ack, .time = 40, .sequence = 3, .received = 1}),
                ElementsAre(Reliable + Raw{.time = 60, .sequence = 1, .received = 1, .data = {3, 0}}));
}

TEST_F(KcpLinkTest, ViolationsCloseAConnectionAndGetAStrangerNothing) {
    // In order: a second handshake, an unknown leading byte, no data at all, a fragment number
    // that is too high, and two fragments in a row that both claim one more to come. They use
    // sequence 1 because the handshake takes 0.
    const Bytes violations[] = {
        Reliable + Raw{.sequence = 1, .data = {1}},
        Reliable + Raw{.sequence = 1, .data = {5}},
        Reliable + Raw{.sequence = 1},
        Reliable + Raw{.fragment = 200, .sequence = 1, .data = {3}},
        Reliable + Raw{.fragment = 1, .sequence = 1, .data = {3}} +
            Raw{.fragment = 1, .sequence = 2, .data = {3}},
    };
    for (const Bytes& violation : violations) {
        server.events.clear();
        // Without a handshake the same bytes must bring neither an answer nor an event.
        EXPECT_THAT(Exchange(violation), IsEmpty());
        EXPECT_THAT(Exchange({2, 0xCC}), IsEmpty());
        ShakeHands();
        EXPECT_THAT(server.events, ElementsAre(Kind::Connected));
        Exchange(violation);
        Exchange({});
        EXPECT_THAT(server.events, ElementsAre(Kind::Connected, Kind::Disconnected));
    }
    EXPECT_THAT(server.frames, IsEmpty());
}

TEST_F(KcpLinkTest, AForgedOrGarbledDatagramIsDroppedAndCounted) {
    ShakeHands();
    // An unknown channel, channel 0, a reliable datagram shorter than a header, an empty
    // unreliable frame, an oversized one, and another unknown channel. Only the fourth is valid,
    // which leaves five to be counted and an empty frame to be delivered.
    const Bytes garbage[] = {{9, 9}, {0}, {1, 7, 7, 7}, {2}, Bytes(KcpSession::Mtu + 2, 2), {255, 1, 2, 3}};
    for (const Bytes& datagram : garbage) EXPECT_THAT(Exchange(datagram), IsEmpty());
    EXPECT_EQ(server.link->MalformedDatagrams(), 5u) << "an empty unreliable frame is a frame";
    EXPECT_THAT(Exchange({2, 0xCC}), IsEmpty());
    EXPECT_THAT(server.events, ElementsAre(Kind::Connected));
    EXPECT_THAT(server.frames, ElementsAre(Bytes{}, Bytes{0xCC}));
}

/// Handshakes forged from any address: the server cannot tell them from a racer's until one is admitted.
class KcpNewcomerTest : public KcpLinkTest {
public:
    static Endpoint From(std::uint8_t address, std::uint16_t port) {
        return {.address = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 10, 0, 0, address}, .port = port};
    }

    /// The events of the handshakes, the one from each address after the other.
    std::vector<Kind> Greet(std::uint8_t firstAddress, int addresses, int perAddress) {
        server.events.clear();
        for (int a = 0; a < addresses; ++a) {
            for (int p = 0; p < perAddress; ++p) {
                network.Forge(
                    From(static_cast<std::uint8_t>(firstAddress + a), static_cast<std::uint16_t>(p + 1)),
                    address, Reliable + Raw{.data = {1}});
            }
        }
        Step();
        // Hands over the events and empties the list, so that later checks see only what happens
        // after the greeting.
        return std::exchange(server.events, {});
    }

    std::size_t Held() const { return server.link->ConnectionIds().size(); }
};

TEST_F(KcpNewcomerTest, OneAddressHoldsAFewAndNewcomersThatDoNotJoinLeaveInTime) {
    // Twelve handshakes from one address, each from its own port, yield four connections and no
    // event for the other eight.
    EXPECT_THAT(Greet(1, 1, 12),
                ElementsAre(Kind::Connected, Kind::Connected, Kind::Connected, Kind::Connected))
        << "the rest hear nothing";
    EXPECT_THAT(Greet(2, 1, 1), ElementsAre(Kind::Connected)) << "another address has its own share";
    const int admitted = server.link->ConnectionIds().back();
    ASSERT_TRUE(server.link->Admit(admitted));

    // Stops just before the deadline: the four newcomers and the admitted connection are still
    // held. Being admitted exempts a connection from the deadline that removes the others.
    Run(NewcomerLimits::JoinTimeout - 0.1);
    EXPECT_EQ(Held(), 5u);
    Run(0.2);
    EXPECT_THAT(server.events,
                ElementsAre(Kind::Disconnected, Kind::Disconnected, Kind::Disconnected, Kind::Disconnected));
    EXPECT_THAT(server.link->ConnectionIds(), ElementsAre(admitted));
    EXPECT_THAT(Greet(1, 1, 1), ElementsAre(Kind::Connected)) << "the address has its share back";
}

TEST_F(KcpNewcomerTest, AFloodFromManyAddressesPushesOutTheOldestNewcomers) {
    Greet(1, 1, 1);
    const int first = server.link->ConnectionIds().front();
    // Fills the newcomers up to the total, each from its own address so that the share per address
    // does not interfere. The ten that follow are let in at the expense of older ones, the first
    // among them.
    Greet(2, NewcomerLimits::Total - 1, 1);
    EXPECT_EQ(Held(), NewcomerLimits::Total);
    EXPECT_THAT(Greet(100, 10, 1), testing::Each(testing::AnyOf(Kind::Connected, Kind::Disconnected)));
    EXPECT_EQ(Held(), NewcomerLimits::Total);
    EXPECT_FALSE(server.link->IsConnected(first));
}

TEST_F(KcpNewcomerTest, TheLimitCountsAdmittedConnectionsAlone) {
    Greet(1, 12, 1);
    for (const int id : server.link->ConnectionIds()) EXPECT_TRUE(server.link->Admit(id));
    EXPECT_THAT(Greet(50, 1, 1), ElementsAre(Kind::Refused)) << "twelve have joined";
    EXPECT_THAT(Greet(60, 8, 1), testing::AllOf(testing::SizeIs(8), testing::Each(Kind::Refused)));
    EXPECT_EQ(std::ranges::count_if(
                  log.Lines(LogLevel::Warning),
                  [](const std::string& line) { return line.find("server is full") != std::string::npos; }),
              1)
        << "said once, not at each handshake turned away";

    server.link->Disconnect(server.link->ConnectionIds().front());
    Step();
    EXPECT_THAT(Greet(50, 4, 1),
                ElementsAre(Kind::Connected, Kind::Connected, Kind::Connected, Kind::Connected))
        << "newcomers may wait beyond the limit";
    // Eleven admitted connections and four newcomers. Admitting one of the newcomers brings the
    // count back to twelve, so the next is turned down but stays connected as a newcomer.
    const std::vector<int> ids = server.link->ConnectionIds();
    EXPECT_TRUE(server.link->Admit(ids[ids.size() - 2]));
    EXPECT_FALSE(server.link->Admit(ids.back())) << "the seat left free is taken";
    EXPECT_TRUE(server.link->IsConnected(ids.back()));
}

TEST_F(KcpLinkTest, APeerThatNeverAcknowledgesCannotFillTheMemory) {
    ShakeHands();
    // The queue may not grow without end, so the server drops a peer that leaves this much
    // unconfirmed.
    for (int i = 0; i < 10'000; ++i) server.link->Send(FirstConnectionId, Channel::Reliable, Bytes{1});
    Step(2);
    EXPECT_THAT(server.events, ElementsAre(Kind::Connected, Kind::Disconnected));
}

TEST_F(KcpLinkTest, DeliversInOrderOverAnAwfulLineAndNoticesWhenItIsCut) {
    host.line = {.latency = 0.075, .jitter = 0.02, .loss = 0.1f, .reordering = 0.1f, .duplication = 0.05f};
    Dial(address);
    ASSERT_TRUE(RunUntil([&] { return !client.events.empty(); }));
    // Without this the server would drop the client as a newcomer that never joined, long before
    // the run is over.
    ASSERT_TRUE(server.link->Admit(FirstConnectionId));

    std::vector<Bytes> sent;
    for (std::size_t i = 0; i < 600; ++i) {
        // Sizes run from 1 to at most 5000 bytes, so many messages have to be split into
        // fragments: i = 1 gives 38 bytes, and i = 136 gives 33 because 5032 wraps around to 32.
        sent.emplace_back(1 + i * 37 % 5000, static_cast<std::uint8_t>(i));
        client.link->Send(FirstConnectionId, Channel::Reliable, sent.back());
        server.link->Send(FirstConnectionId, Channel::Reliable, sent.back());
        if (i % 3 == 0) Step();
    }
    Run(40.0);  // mostly idle: the pings keep it alive
    EXPECT_TRUE(server.frames == sent);
    EXPECT_TRUE(client.frames == sent);
    EXPECT_THAT(server.events, ElementsAre(Kind::Connected));

    host.line.cut = true;
    // Both ends give up after ten seconds of silence, each on its own, since no farewell can cross
    // the cut line.
    Run(10.1);
    EXPECT_THAT(server.events, ElementsAre(Kind::Connected, Kind::Disconnected));
    EXPECT_THAT(client.events, ElementsAre(Kind::Connected, Kind::Disconnected));
}

}  // namespace
}  // namespace velkor
