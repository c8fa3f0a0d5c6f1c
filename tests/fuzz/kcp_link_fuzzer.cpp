// Throws datagrams at a KCP server, from strangers and from a peer that has shaken hands, and checks that
// an honest client beside them is still served.
#include <cstdlib>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "platform/kcp/kcp_segment.h"
#include "platform/network/simulated_network.h"
#include "transport/link/kcp_game_client.h"
#include "transport/link/kcp_server.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

constexpr Endpoint ServerAddress{.port = 7777};
constexpr MessageType SyncTime = 0;
constexpr std::uint8_t ReliableChannel = 1;
constexpr int MaxTicks = 30;

/// Mostly well-formed segments, since random bytes would hardly ever get past the header.
Bytes MakeDatagram(FuzzedDataProvider& input) {
    const auto someBytes = [&] {
        return input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegral<std::uint8_t>());
    };
    if (input.ConsumeBool()) return someBytes();

    Bytes datagram{ReliableChannel};
    do {
        const Bytes data = someBytes();
        KcpSegment{
            .command = KcpSegment::Command{input.ConsumeIntegralInRange<std::uint8_t>(81, 84)},
            .fragmentsLeft = input.PickValueInArray<std::uint8_t>({0, 0, 0, 1, 2, 126, 255}),
            .window = input.ConsumeIntegral<std::uint8_t>(),
            .timestamp = input.ConsumeIntegral<std::uint32_t>(),
            .sequence = input.PickValueInArray<std::uint32_t>({0, 1, 2, 3, 4, 4095, 4096, 1u << 31, ~0u}),
            .unacknowledged = input.PickValueInArray<std::uint32_t>({0, 1, 2, 1u << 31, ~0u}),
            .data = data}
            .AppendTo(datagram);
    } while (input.ConsumeBool());
    return datagram;
}

void Fuzz(FuzzedDataProvider& input) {
    World world;
    SimulatedNetwork network(world);
    network.Join(world);
    KcpServer server;
    server.Listen(ServerAddress.port);
    server.RegisterHandler(SyncTime, NetTime::OnServerPing);
    // As if each had joined a match: a newcomer's lease is shorter than the time that passes here.
    server.onConnectedHandler = [&](const NetworkConnectionPtr& connection) {
        server.Admit(connection->ConnectionId());
    };

    KcpGameClient honest;
    bool answered = false;
    honest.On<SyncTimeMessage>(SyncTime, [&](const SyncTimeMessage&) { answered = true; });
    honest.Connect("localhost", ServerAddress.port, nullptr, nullptr);

    const std::array attackers{CurrentDatagramNetwork().Listen(0), CurrentDatagramNetwork().Listen(0)};
    Bytes handshake{ReliableChannel};
    KcpSegment{.window = 128, .data = Bytes{1}}.AppendTo(handshake);
    attackers[0]->Send(ServerAddress, handshake);

    for (int ticks = 0; input.remaining_bytes() > 0;) {
        attackers[input.ConsumeBool()]->Send(ServerAddress, MakeDatagram(input));
        if (input.ConsumeBool() && ticks++ < MaxTicks) world.Tick(input.ConsumeBool() ? 0.5 : 0.02);
    }

    for (int i = 0; i < 8 && !answered; ++i) {
        honest.Send(SyncTime, SyncTimeMessage());
        world.Tick(0.02);
    }
    if (!answered) std::abort();
}

}  // namespace
}  // namespace velkor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velkor::Log::SetConsoleLevel(velkor::LogLevel::Error);
    FuzzedDataProvider input(data, size);
    velkor::Fuzz(input);
    return 0;
}
