/*
 * Sends fake handshakes and garbage to a race server while a genuine racer drives, and checks that
 * the racer finishes without losing the connection. On the simulated network a datagram can claim
 * any sender; over loopback the flood needs a real socket for each sender. The hostile traffic is
 * sent from inside the condition given to RunUntil, so it goes on step by step for as long as the
 * race does.
 */
#include <map>
#include <random>

#include "net/messages/gameplay_msg.h"
#include "platform/kcp/kcp_link.h"
#include "server/simulation/simulated_venue.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/platform/network/udp_stranger.h"

namespace velkor {
namespace {

using State = RaceState::State;

/// A KCP handshake, as a stranger's first datagram carries it.
const Bytes Handshake{1, 0, 0, 0, 0, 81, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};

// Builds an IPv4-mapped IPv6 address: ten zero bytes, two of 0xFF, then the four IPv4 bytes, which
// are 10, 1, 0, 8 for From(1, 8, 5).
Endpoint From(std::uint8_t first, std::uint8_t last, std::uint16_t port) {
    return {.address = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 10, first, 0, last}, .port = port};
}

/// Racers against strangers who shake hands, flood and forge, on the same network.
class HostilePeersTest : public WorldTest {
public:
    explicit HostilePeersTest(SimulatedVenue::Medium medium = SimulatedVenue::Medium::Simulated)
        : venue(world, 1, medium) {}

    void Forge(const Endpoint& from, const Bytes& datagram) {
        venue.Network().Forge(from, {.port = static_cast<std::uint16_t>(venue.Server().Port())}, datagram);
    }

    // Counts racers and strangers alike.
    int Held() { return venue.Server().ConnectionPool().ConnectionsCount(); }

    SimulatedVenue venue;
    // The fixed seed gives the same sequence in every run.
    std::mt19937 random{7};
};

/// On the simulated network, and over the machine's loopback from other addresses of it.
class HandshakeFloodTest : public HostilePeersTest,
                           public testing::WithParamInterface<SimulatedVenue::Medium> {
public:
    HandshakeFloodTest() : HostilePeersTest(GetParam()) {}

    /// A handshake from one of the ports of one of the strangers' addresses.
    void Shake(std::uint8_t address, std::uint16_t port) {
        if (GetParam() == SimulatedVenue::Medium::Simulated) return Forge(From(1, address, port), Handshake);
        // Real sockets are opened once and reused. Ports are folded modulo 16, so 1 and 17 share a
        // socket and an address never has more than 16 of them.
        auto& socket = _sockets[{address, port % PortsPerAddress}];
        if (!socket) socket = std::make_unique<UdpStranger>(fmt::format("127.0.0.{}", 2 + address));
        socket->Send(venue.Server().Port(), Handshake);
    }

private:
    static constexpr std::uint16_t PortsPerAddress = 16;
    std::map<std::pair<std::uint8_t, std::uint16_t>, std::unique_ptr<UdpStranger>> _sockets;
};

INSTANTIATE_TEST_SUITE_P(, HandshakeFloodTest,
                         testing::Values(SimulatedVenue::Medium::Simulated, SimulatedVenue::Medium::Loopback),
                         [](const auto& info) {
                             return std::string(info.param == SimulatedVenue::Medium::Simulated ? "Simulated"
                                                                                                : "Loopback");
                         });

TEST_P(HandshakeFloodTest, FakeHandshakesAndAFloodOfThemTakeNoSeat) {
    const MatchSetupInfo match = venue.CreateMatch(1, 6);
    const auto fakes = [&] {
        for (std::uint16_t port = 1; port <= NetworkingConfig::MaxConnections; ++port) Shake(0, port);
    };
    // The server handles a full round of fakes before the racer joins, so the racer arrives when
    // strangers have already knocked.
    fakes();
    venue.StepServer();

    auto& racer = venue.Join(match, 0);
    int lost = 0;
    racer.Client().OnDisconnectedHandler.Connect([&] { ++lost; });
    int mostHeld = 0;
    std::uint16_t port = 0;
    int step = 0;
    ASSERT_TRUE(venue.RunUntil([&] {
        // The twelve come back every 10 s and eight more addresses flood; where addresses can be forged,
        // a few more come from anywhere.
        if (++step % 500 == 0) fakes();
        // `i % 8` picks addresses 1 to 8, so each sends six handshakes a step. Dividing the
        // counter by 8 moves an address on by one port with each round of eight. The 16-bit
        // counter wraps, so these ports stay within 0 to 8191.
        for (int i = 0; i < 48; ++i)
            Shake(static_cast<std::uint8_t>(1 + i % 8), static_cast<std::uint16_t>(++port / 8));
        for (int i = 0; i < 3 && GetParam() == SimulatedVenue::Medium::Simulated; ++i) {
            Forge(From(static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()), ++port),
                  Handshake);
        }
        // Taken at each step, so that a short peak is not missed.
        mostHeld = std::max(mostHeld, Held());
        return racer.Result() != nullptr;
    }));
    EXPECT_EQ(racer.Result()->currentState, State::Finished);
    EXPECT_EQ(lost, 0);
    // The 1 is the racer; all the strangers together must fit in the newcomers' total.
    EXPECT_LE(mostHeld, 1 + static_cast<int>(NewcomerLimits::Total)) << "memory grows with connections held";
    // Nine addresses flood: 0 in `fakes` and 1 to 8 in the loop. Had they not filled their
    // allowances, the upper bound would prove nothing.
    EXPECT_GE(mostHeld, 1 + 9 * static_cast<int>(NewcomerLimits::PerAddress)) << "the flood arrived";
}

TEST_F(HostilePeersTest, GarbageFromARacersOwnAddressEndsNothing) {
    const MatchSetupInfo match = venue.CreateMatch(1, 4);
    auto& racer = venue.Join(match, 0);
    ASSERT_TRUE(venue.RunUntil([&] { return racer.Car() != nullptr; }));
    // Garbage is sent under the endpoint of the racer's only socket, so the server meets it as
    // traffic of a live connection.
    const std::vector<Endpoint> sockets = venue.Network().SocketsOf(*racer.host);
    ASSERT_EQ(sockets.size(), 1u);
    int lost = 0;
    racer.Client().OnDisconnectedHandler.Connect([&] { ++lost; });

    const auto type = static_cast<std::uint16_t>(GameplayMsg::Input);
    // The type is split low byte first for the hand-made datagram; `unknownType` has 0x7FFF in the
    // same place.
    const auto low = static_cast<std::uint8_t>(type), high = static_cast<std::uint8_t>(type >> 8);
    const Bytes cutShort{2, 0x71, 0x94, low, high, 9, 0, 0, 0, 1, 2, 3};
    const Bytes unknownType{2, 0x71, 0x94, 0xFF, 0x7F, 1, 0, 0, 0};
    int step = 0;
    ASSERT_TRUE(venue.RunUntil([&] {
        if (++step % 10 == 0) {
            // The noise is 0 to 63 bytes long, so an empty datagram can occur too.
            Bytes noise(random() % 64);
            for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random());
            for (const Bytes& datagram : {noise, cutShort, unknownType, Bytes{9, 9}, Bytes{1, 0, 0}}) {
                Forge(sockets[0], datagram);
            }
        }
        return racer.Result() != nullptr;
    }));
    EXPECT_EQ(racer.Result()->currentState, State::Finished);
    EXPECT_EQ(lost, 0);
    // The log line shows that garbage got as far as being read, and was not lost on the way.
    EXPECT_TRUE(log.Contains("Dropping an unreadable datagram"));
}

}  // namespace
}  // namespace velkor
