#include <deque>

#include <fmt/core.h>

#include "tests/backend/backend_test_base.h"
#include "tests/platform/network/tcp_stranger.h"

namespace velkor {
namespace {

using Frame = mirabo::Frame;

TEST_F(BackendTest, AThousandSilentConnectionsAndSlowDripsLockNoPlayerOut) {
    constexpr int Rounds = 10;
    std::deque<TcpStranger> silent;
    std::deque<TcpStranger> drips;
    const std::string frame =
        Frame{Frame::Kind::Request, 1, "r", std::string(Frame::MaxBytes - 8, 'x')}.Encode();
    size_t mostHeld = 0;
    size_t mostUnfinished = 0;
    const auto drip = world.On(Phase::EndOfFrame).Subscribe([&] {
        for (TcpStranger& stranger : drips) stranger.Send(std::string_view(frame).substr(0, 64 << 10));
        mostHeld = std::max(mostHeld, Server().Listener().ConnectionCount());
        mostUnfinished = std::max(mostUnfinished, Server().Listener().UnfinishedBytes());
    });

    int served = 0;
    for (int round = 0; round < Rounds; ++round) {
        for (int i = 0; i < 100; ++i)
            silent.emplace_back(fmt::format("127.0.0.{}", 2 + i % 8), backend->Port());
        for (int i = 0; i < 2; ++i) {
            drips.emplace_back("127.0.0.10", backend->Port())
                .Send(Frame{Frame::Kind::Handshake, mirabo::ProtocolVersion}.Encode());
        }
        LinkCaller player = Connect();
        served += player.Authenticate().At("Profile").At("PublicId").IsString();
    }
    EXPECT_EQ(served, Rounds);
    EXPECT_EQ(silent.size(), 1000u);
    const mirabo::MiraboServer::Settings limits;
    EXPECT_LE(mostHeld, limits.maxNewcomers + drips.size() + 1) << "newcomers, drips and the player";
    EXPECT_LE(mostUnfinished, limits.maxUnfinishedBytes);
}

TEST_F(BackendTest, StrangersWhoGreetButNeverSignInAreShownTheDoor) {
    const Frame greeting{Frame::Kind::Handshake, mirabo::ProtocolVersion};
    std::deque<TcpStranger> strangers;
    for (int i = 0; i < 40; ++i) {
        strangers.emplace_back("127.0.0.2", backend->Port()).Send(greeting.Encode());
        RunUntilInRealTime([&] { return Server().Listener().ConnectionCount() >= strangers.size(); }, 2.0);
    }
    LinkCaller player = Connect();
    ASSERT_TRUE(player.Authenticate().At("Profile").At("PublicId").IsString());
    Run(3.0);  // the kicked have had their time to read the kick
    EXPECT_LE(Server().Listener().ConnectionCount(), 8u + 1u) << "one address holds few strangers";

    Run(15.0);
    RunUntilInRealTime([&] { return Server().Listener().ConnectionCount() == 1; }, 10.0);
    EXPECT_EQ(Server().Listener().ConnectionCount(), 1u) << "only the player who signed in stays";
    EXPECT_EQ(player.Call("metagame.playerHandler.equipCar", Json::Object()).Code(), "400")
        << "and is still served";
}

}  // namespace
}  // namespace velkor
