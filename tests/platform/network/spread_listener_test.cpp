/*
 * Opens loopback connections from twelve source addresses to one listener with 64 sockets and
 * checks how they are divided. The connecting peers stay alive while `QueuesByAddress` drains the
 * sockets and records, for each peer address, the socket indexes it was accepted from. A second
 * listener on the taken port and a listener with a single socket cover the edges.
 */
#include "platform/network/spread_listener.h"

#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/platform/network/tcp_stranger.h"

namespace velkor {
namespace {

/// Which queues each address's connections were accepted from.
std::map<std::string, std::set<size_t>> QueuesByAddress(SpreadListener& listener, size_t expected) {
    std::map<std::string, std::set<size_t>> queues;
    size_t accepted = 0;
    // The limit of 1000 rounds, each with a 1 ms sleep, makes a missing connection fail the
    // caller's checks instead of hanging the test.
    for (int attempt = 0; attempt < 1000 && accepted < expected; ++attempt) {
        for (size_t queue = 0; queue < listener.Sockets().size(); ++queue) {
            while (std::optional<TcpSocket> socket = listener.Sockets()[queue].Accept()) {
                queues[socket->PeerAddress()].insert(queue);
                ++accepted;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return queues;
}

TEST(SpreadListenerTest, EachBlocksConnectionsWaitInAQueueOfItsOwnAndBlocksSpreadOverTheQueues) {
    constexpr int Addresses = 12;
    constexpr int Each = 6;
    SpreadListener listener("127.0.0.1", 0, 64);
    ASSERT_EQ(listener.Sockets().size(), 64u);
    // A deque builds each peer in place and leaves it there; `TcpStranger` can be neither copied
    // nor moved, so a growing vector would not compile.
    std::deque<TcpStranger> peers;
    for (int connection = 0; connection < Each; ++connection) {
        for (int address = 0; address < Addresses; ++address)
            peers.emplace_back(fmt::format("127.0.0.{}", 2 + address), listener.Port());
    }
    const auto queues = QueuesByAddress(listener, peers.size());
    ASSERT_EQ(queues.size(), static_cast<size_t>(Addresses));
    std::set<size_t> used;
    for (const auto& [address, own] : queues) {
        EXPECT_EQ(own.size(), 1u) << address << " waits in one queue, whatever its ports";
        used.insert(own.begin(), own.end());
    }
    EXPECT_GT(used.size(), 1u) << "and the addresses spread over many";

    // `listener` is still alive here and holds the port.
    EXPECT_THROW(SpreadListener("127.0.0.1", listener.Port(), 64), SocketError)
        << "a second listener on the port takes none of its connections";
    EXPECT_THROW(TcpSocket::ListenOn("127.0.0.1", listener.Port()), SocketError);

    SpreadListener single("127.0.0.1", 0, 1);
    EXPECT_EQ(single.Sockets().size(), 1u);
    TcpStranger peer("127.0.0.2", single.Port());
    EXPECT_EQ(QueuesByAddress(single, 1).size(), 1u);
}

}  // namespace
}  // namespace velkor
