#include <random>

#include "net/messages/gameplay_msg.h"
#include "platform/kcp/kcp_link.h"
#include "server/simulation/simulated_venue.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using State = RaceState::State;

/// A KCP handshake, as a stranger's first datagram carries it.
const Bytes Handshake{1, 0, 0, 0, 0, 81, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};

Endpoint From(std::uint8_t first, std::uint8_t last, std::uint16_t port) {
    return {.address = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 10, first, 0, last}, .port = port};
}

/// Racers against strangers who shake hands, flood and forge, on the same simulated network.
class HostilePeersTest : public WorldTest {
public:
    void Forge(const Endpoint& from, const Bytes& datagram) {
        venue.Network().Forge(from, {.port = static_cast<std::uint16_t>(venue.Server().Port())}, datagram);
    }

    int Held() { return venue.Server().ConnectionPool().ConnectionsCount(); }

    SimulatedVenue venue{world};
    std::mt19937 random{7};
};

TEST_F(HostilePeersTest, FakeHandshakesAndAFloodOfThemTakeNoSeat) {
    const MatchSetupInfo match = venue.CreateMatch(1, 6);
    const auto fakes = [&] {
        for (std::uint16_t port = 1; port <= NetworkingConfig::MaxConnections; ++port)
            Forge(From(1, 1, port), Handshake);
    };
    fakes();
    venue.StepServer();

    auto& racer = venue.Join(match, 0);
    int lost = 0;
    racer.Client().OnDisconnectedHandler.Connect([&] { ++lost; });
    int mostHeld = 0;
    std::uint16_t port = 0;
    int step = 0;
    ASSERT_TRUE(venue.RunUntil([&] {
        // The twelve come back every 10 s; eight addresses flood, and a few more forge addresses at random.
        if (++step % 500 == 0) fakes();
        for (int i = 0; i < 48; ++i) Forge(From(2, static_cast<std::uint8_t>(i % 8), ++port), Handshake);
        for (int i = 0; i < 3; ++i) {
            Forge(From(static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()), ++port),
                  Handshake);
        }
        mostHeld = std::max(mostHeld, Held());
        return racer.Result() != nullptr;
    }));
    EXPECT_EQ(racer.Result()->currentState, State::Finished);
    EXPECT_EQ(lost, 0);
    EXPECT_LE(mostHeld, 1 + static_cast<int>(NewcomerLimits::Total)) << "memory grows with connections held";
    EXPECT_GT(mostHeld, 1 + 8 * static_cast<int>(NewcomerLimits::PerAddress)) << "the flood arrived";
}

TEST_F(HostilePeersTest, GarbageFromARacersOwnAddressEndsNothing) {
    const MatchSetupInfo match = venue.CreateMatch(1, 4);
    auto& racer = venue.Join(match, 0);
    ASSERT_TRUE(venue.RunUntil([&] { return racer.Car() != nullptr; }));
    const std::vector<Endpoint> sockets = venue.Network().SocketsOf(*racer.host);
    ASSERT_EQ(sockets.size(), 1u);
    int lost = 0;
    racer.Client().OnDisconnectedHandler.Connect([&] { ++lost; });

    const auto type = static_cast<std::uint16_t>(GameplayMsg::Input);
    const auto low = static_cast<std::uint8_t>(type), high = static_cast<std::uint8_t>(type >> 8);
    const Bytes cutShort{2, 0x71, 0x94, low, high, 9, 0, 0, 0, 1, 2, 3};
    const Bytes unknownType{2, 0x71, 0x94, 0xFF, 0x7F, 1, 0, 0, 0};
    int step = 0;
    ASSERT_TRUE(venue.RunUntil([&] {
        if (++step % 10 == 0) {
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
    EXPECT_TRUE(log.Contains("Dropping an unreadable datagram"));
}

}  // namespace
}  // namespace velkor
