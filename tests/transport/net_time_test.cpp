/*
 * Checks how NetTime turns sync pongs into an estimate of the server's clock. The first two tests
 * hand it pongs directly while the clock stands at 10, so each offset can be worked out on paper.
 * The last runs a server and a client in separate worlds and lets them exchange real messages over
 * a lossy network. NetTime is static, so the hand-fed tests call Reset before their first pong.
 */
#include "transport/net_time.h"

#include "platform/network/simulated_network.h"
#include "tests/engine/scene/world_test_base.h"
#include "transport/link/kcp_game_client.h"
#include "transport/link/kcp_server.h"

namespace velkor {
namespace {

constexpr MessageType SyncTime = 5025;

class NetTimeTest : public WorldTest {
public:
    static void Pong(float clientTime, float serverTime) {
        SyncTimeMessage pong;
        pong.clientTime = clientTime;
        pong.serverTime = serverTime;
        NetTime::OnClientPong(pong);
    }
};

TEST_F(NetTimeTest, AveragesOffsetsAndStartsOverWhenTheAverageIsProvedWrong) {
    NetTime::Reset();
    Run(10.0);
    // Sent at 9 and back at 10, the round trip is 1 and its midpoint 9.5, so the offset is 9.5 -
    // 4.5 = 5.
    Pong(9.0f, 4.5f);
    EXPECT_NEAR(NetTime::Offset(), 5.0f, 1e-4);
    EXPECT_EQ(NetTime::TimeSd(), 0.0f);

    // This sample is 9.5 - 4.28 = 5.22, and the average moves 2/11 of the way to it, to 5.04.
    Pong(9.0f, 4.28f);
    EXPECT_NEAR(NetTime::Offset(), 5.0f + 0.22f * 2 / 11, 1e-4);
    EXPECT_NEAR(NetTime::TimeVar(), 0.22f * 0.22f * 2 / 11 * 9 / 11, 1e-5);

    Pong(9.9f, 4.6f);  // the offset must lie between 5.3 and 5.4
    EXPECT_NEAR(NetTime::Offset(), 5.35f, 1e-4);
    EXPECT_EQ(NetTime::SyncCount(), 3.0f);

    // The sample, 10 - 5.35 = 4.65, outlives the Reset that sends Time back to zero.
    NetTime::SampleTime();
    NetTime::Reset();
    EXPECT_EQ(NetTime::Time(), 0.0f);
    EXPECT_NEAR(NetTime::SampledTime(), 4.65f, 1e-4);
}

TEST_F(NetTimeTest, DropsAPongWithATimeThatIsNotFinite) {
    using Limits = std::numeric_limits<float>;
    NetTime::Reset();
    Run(10.0);
    for (const float wild : {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity()}) {
        Pong(wild, 4.5f);
        Pong(9.0f, wild);
    }
    Pong(9.0f, 4.5f);
    // A dropped pong must not be counted either, or this would be 7.
    EXPECT_EQ(NetTime::SyncCount(), 1.0f);
    EXPECT_NEAR(NetTime::Offset(), 5.0f, 1e-4);
    EXPECT_NEAR(NetTime::Rtt(), 1.0f, 1e-4);
    EXPECT_EQ(NetTime::TimeSd(), 0.0f);
}

TEST_F(NetTimeTest, AClientLearnsTheServersTimeOverAPoorLine) {
    SimulatedNetwork network(world);
    network.Join(world, "server");
    KcpServer server;
    ASSERT_TRUE(server.Listen(7777));
    NetTime::InitTimeSyncServer(server, SyncTime);
    server.onConnectedHandler = [&](const auto& connection) { server.Admit(connection->ConnectionId()); };
    Run(42.0);

    World clientWorld;
    network.Join(clientWorld, "client", {.latency = 0.15, .jitter = 0.02, .loss = 0.1f});
    float serverTime = 0.0f;
    // The server's time is noted inside its own world's frame, because the client's world is the
    // current one when the two are compared.
    const auto watch = world.On(Phase::EndOfFrame).Subscribe([&] { serverTime = NetTime::Time(); });
    const World::Scope scope(clientWorld);
    const auto client = std::make_shared<KcpGameClient>();
    client->Connect("server", 7777, nullptr, nullptr);
    NetTime::InitTimeSyncClient(client, SyncTime);
    for (int frame = 0; frame < 3000; ++frame) {
        world.Tick(frameSeconds);
        clientWorld.Tick(frameSeconds);
        NetTime::UpdateClient();
    }
    EXPECT_NEAR(NetTime::Time(), serverTime, 0.05f);
    EXPECT_NEAR(NetTime::SyncCount(), 29, 1);
    // A ping and its pong each spend about 0.15 on the way.
    EXPECT_GT(NetTime::Rtt(), 0.3f);
}

}  // namespace
}  // namespace velkor
