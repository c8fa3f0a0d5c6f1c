#include "platform/network/spread_listener.h"

#include <algorithm>
#include <bit>

#include <linux/filter.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace velkor {
namespace {

/// Of the process's limit, at most one descriptor in this many is a queue.
constexpr size_t DescriptorsPerQueue = 16;

/// Which queue a connection goes to: a multiplicative hash of its block, its top bits. The address is read
/// from the packet's network header, which lies before what the program is given.
std::vector<sock_filter> QueueOfBlock(uint32_t bits, uint32_t key4, uint32_t key6a, uint32_t key6b) {
    constexpr uint32_t Version = SKF_NET_OFF;
    constexpr uint32_t Ipv4Source = SKF_NET_OFF + 12;
    constexpr uint32_t Ipv6Source = SKF_NET_OFF + 8;  ///< its first 64 bits are its block
    const uint32_t shift = 32 - bits;
    return {
        BPF_STMT(BPF_LD | BPF_B | BPF_ABS, Version),
        BPF_STMT(BPF_ALU | BPF_RSH | BPF_K, 4),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 6, 4, 0),
        // IPv4: the whole address.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Ipv4Source),
        BPF_STMT(BPF_ALU | BPF_MUL | BPF_K, key4),
        BPF_STMT(BPF_ALU | BPF_RSH | BPF_K, shift),
        BPF_STMT(BPF_RET | BPF_A, 0),
        // IPv6: its /64, as two words.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Ipv6Source),
        BPF_STMT(BPF_ALU | BPF_MUL | BPF_K, key6a),
        BPF_STMT(BPF_MISC | BPF_TAX, 0),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Ipv6Source + 4),
        BPF_STMT(BPF_ALU | BPF_MUL | BPF_K, key6b),
        BPF_STMT(BPF_ALU | BPF_XOR | BPF_X, 0),
        BPF_STMT(BPF_ALU | BPF_RSH | BPF_K, shift),
        BPF_STMT(BPF_RET | BPF_A, 0),
    };
}

uint32_t OddKey(Random& random) {
    return random.NextBits() | 1u;
}

}  // namespace

SpreadListener::SpreadListener(const std::string& numericAddress, int port, size_t queues) {
    // Each queue takes a descriptor, which a process has few of where its limit is low.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const size_t most = std::min<size_t>(queues, files.rlim_cur / DescriptorsPerQueue);
    const size_t count = most > 1 ? std::bit_floor(most) : 1;
    if (count == 1) {
        _sockets.push_back(TcpSocket::ListenOn(numericAddress, port));
        return;
    }
    // Sockets that share a port would share it with any other process's that asked to, as a second server
    // started on the same port by mistake, which would then take some of the connections: a socket that does
    // not ask to share it listens first, which only a port that nobody holds allows.
    const int free = TcpSocket::ListenOn(numericAddress, port).Port();
    _sockets.push_back(TcpSocket::ListenOn(numericAddress, free, true));
    try {
        for (size_t at = 1; at < count; ++at)
            _sockets.push_back(TcpSocket::ListenOn(numericAddress, Port(), true));
        Random random(UnpredictableSeed());
        std::vector<sock_filter> program = QueueOfBlock(static_cast<uint32_t>(std::countr_zero(count)),
                                                        OddKey(random), OddKey(random), OddKey(random));
        const sock_fprog attached{static_cast<unsigned short>(program.size()), program.data()};
        if (setsockopt(_sockets.front()._descriptor, SOL_SOCKET, SO_ATTACH_REUSEPORT_CBPF, &attached,
                       sizeof attached) < 0)
            throw SocketError("the system spreads no connections by their address");
    } catch (const SocketError& failure) {
        Log::Warning("Listening on TCP port {} with one queue: {}", Port(), failure.what());
        _sockets.erase(_sockets.begin() + 1, _sockets.end());
    }
}

}  // namespace velkor
