// The machine's own UDP, behind `IDatagramNetwork`.
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fmt/core.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/scene/world.h"
#include "platform/network/datagram_socket.h"

namespace velkor {
namespace {

constexpr std::array<std::uint8_t, 12> MappedV4Prefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
// `recvfrom` cuts a longer datagram to this size and drops the rest.
constexpr std::size_t MaxDatagramBytes = 2048;
/// Enough to hold what every client sends while a server is busy for a few seconds.
constexpr int KernelBufferBytes = 2 << 20;

/// An address of either family, as the system calls take it.
struct SocketAddress {
    // The largest member is the one initialized, so the whole starts as zeros. The family lies at
    // the same place in each, which lets `any` tell which one is in use.
    union {
        sockaddr_in6 v6{};
        sockaddr_in v4;
        sockaddr any;
    };
    // The full room at first, as calls that fill in an address need to know it; they replace it
    // with the size they wrote.
    socklen_t size = sizeof(sockaddr_in6);
};

int FamilyOf(const Endpoint& endpoint) {
    return std::equal(MappedV4Prefix.begin(), MappedV4Prefix.end(), endpoint.address.begin()) ? AF_INET
                                                                                              : AF_INET6;
}

// `family` is that of the socket, not of the endpoint. An IPv6 socket takes a mapped address whole
// and reaches the IPv4 host through it; an IPv4 socket takes the last four bytes alone, whatever
// comes before them.
SocketAddress ToSocketAddress(const Endpoint& endpoint, int family) {
    SocketAddress address;
    if (family == AF_INET) {
        address.v4 = {.sin_family = AF_INET, .sin_port = htons(endpoint.port)};
        std::memcpy(&address.v4.sin_addr, &endpoint.address[MappedV4Prefix.size()], sizeof(in_addr));
        address.size = sizeof(sockaddr_in);
    } else {
        address.v6 = {
            .sin6_family = AF_INET6, .sin6_port = htons(endpoint.port), .sin6_scope_id = endpoint.scope};
        std::memcpy(&address.v6.sin6_addr, endpoint.address.data(), sizeof(in6_addr));
    }
    return address;
}

// The reverse of `ToSocketAddress`. An IPv4 peer gets the same mapped form whether an IPv4 or an
// IPv6 socket heard it.
Endpoint ToEndpoint(const SocketAddress& address) {
    Endpoint endpoint;
    if (address.any.sa_family == AF_INET) {
        std::ranges::copy(MappedV4Prefix, endpoint.address.begin());
        std::memcpy(&endpoint.address[MappedV4Prefix.size()], &address.v4.sin_addr, sizeof(in_addr));
        endpoint.port = ntohs(address.v4.sin_port);
    } else {
        std::memcpy(endpoint.address.data(), &address.v6.sin6_addr, sizeof(in6_addr));
        endpoint.scope = address.v6.sin6_scope_id;
        endpoint.port = ntohs(address.v6.sin6_port);
    }
    return endpoint;
}

[[noreturn]] void ThrowLastError(std::string_view action) {
    throw SocketError(fmt::format("Cannot {}: {}", action, std::generic_category().message(errno)));
}

// Owns one descriptor, so it cannot be copied. It is used in one of two ways: bound to a port to
// hear from everyone, or connected to a single peer.
class UdpSocket final : public IDatagramSocket {
public:
    explicit UdpSocket(int family)
        : _family(family), _descriptor(socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        if (_descriptor < 0) ThrowLastError("open a UDP socket");
        // A request only: the system may cap the size at its own limit, and the socket works with
        // what it gets.
        SetOption(SOL_SOCKET, SO_RCVBUF, KernelBufferBytes);
        SetOption(SOL_SOCKET, SO_SNDBUF, KernelBufferBytes);
        // Lets IPv4 peers reach the same socket; it must be set before `Bind`.
        if (family == AF_INET6) SetOption(IPPROTO_IPV6, IPV6_V6ONLY, 0);
    }
    ~UdpSocket() override { close(_descriptor); }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Port 0 lets the system choose a free one, which `Port` then tells.
    void Bind(std::uint16_t port) {
        const SocketAddress address = ToSocketAddress({.port = port}, _family);
        if (bind(_descriptor, &address.any, address.size) < 0)
            ThrowLastError(fmt::format("bind UDP port {}", port));
    }

    // Sends nothing. The system from now on passes on only datagrams from this peer, and reports
    // its refusals as ECONNREFUSED on later calls.
    void Connect(const Endpoint& peer) {
        const SocketAddress address = ToSocketAddress(peer, _family);
        if (connect(_descriptor, &address.any, address.size) < 0) ThrowLastError("reach the host");
        _peer = peer;
    }

    // Once connected, `to` is ignored and the datagram goes to the peer. The result is not looked
    // at, so a datagram that the system does not take is lost like one lost on the way.
    void Send(const Endpoint& to, ByteView bytes) override {
        const SocketAddress address = ToSocketAddress(to, _family);
        sendto(_descriptor, bytes.data(), bytes.size(), 0, _peer ? nullptr : &address.any,
               _peer ? 0 : address.size);
    }

    // The bytes lie in `_buffer`, so they are valid only until the next call.
    std::optional<Datagram> Receive() override {
        while (true) {
            // Made anew for each try, so that `size` again states the full room.
            SocketAddress from;
            const ssize_t size =
                recvfrom(_descriptor, _buffer.data(), _buffer.size(), 0, &from.any, &from.size);
            // Zero is an empty datagram, not an end as it is with TCP.
            if (size >= 0) {
                return Datagram{_peer.value_or(ToEndpoint(from)),
                                ByteView(_buffer.data(), static_cast<std::size_t>(size))};
            }
            // A refusal is about some earlier datagram; whether the peer is gone is for the time-out to say.
            if (errno != EINTR && errno != ECONNREFUSED) return std::nullopt;
        }
    }

    int Port() const override {
        SocketAddress address;
        getsockname(_descriptor, &address.any, &address.size);
        return ToEndpoint(address).port;
    }

private:
    void SetOption(int level, int option, int value) {
        setsockopt(_descriptor, level, option, &value, sizeof value);
    }

    int _family;
    int _descriptor;
    std::optional<Endpoint> _peer;
    std::array<std::uint8_t, MaxDatagramBytes> _buffer{};
};

class UdpNetwork final : public IDatagramNetwork {
public:
    Endpoint Resolve(const std::string& host, int port) override {
        const std::string service = std::to_string(CheckedPort(port));
        const addrinfo hints{.ai_flags = AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_DGRAM};
        addrinfo* found = nullptr;
        if (const int error = getaddrinfo(host.c_str(), service.c_str(), &hints, &found)) {
            throw SocketError(fmt::format("Cannot resolve \"{}\": {}", host, gai_strerror(error)));
        }
        SocketAddress first;
        // Copies no more than either side holds. An IPv4 address fills only the start, where `v4`
        // reads it, and the copy outlives the list freed next.
        std::memcpy(&first.v6, found->ai_addr, std::min<std::size_t>(found->ai_addrlen, sizeof first.v6));
        freeaddrinfo(found);
        return ToEndpoint(first);
    }

    std::unique_ptr<IDatagramSocket> Listen(int port) override {
        std::unique_ptr<UdpSocket> socket;
        try {
            // One IPv6 socket serves both families. Only a failure to open it leads to IPv4; a
            // port that cannot be bound throws from `Bind` below.
            socket = std::make_unique<UdpSocket>(AF_INET6);
        } catch (const SocketError&) {
            socket = std::make_unique<UdpSocket>(AF_INET);  // a machine without IPv6
        }
        socket->Bind(CheckedPort(port));
        return socket;
    }

    std::unique_ptr<IDatagramSocket> Connect(const Endpoint& peer) override {
        auto socket = std::make_unique<UdpSocket>(FamilyOf(peer));
        socket->Connect(peer);
        return socket;
    }
};

}  // namespace

// Looks for a provided network at each call and falls back to the machine's own UDP.
IDatagramNetwork& CurrentDatagramNetwork() {
    if (auto* provided = FindService<IDatagramNetwork>()) return *provided;
    return Service<UdpNetwork>();
}

// Takes 0 to 65535. Without the check, the cast would turn 65536 into 0, which asks for any free
// port.
std::uint16_t CheckedPort(int port) {
    if (!std::in_range<std::uint16_t>(port)) throw SocketError(fmt::format("{} is not a port", port));
    return static_cast<std::uint16_t>(port);
}

}  // namespace velkor
