/*
 * Opens, accepts and uses TCP sockets through the system's calls, turning failures into
 * `SocketError`. `Connect` and `ListenOn` look the address up first, so that either IP family
 * works, and hand the new descriptor to the private constructor, which checks it and owns it from
 * then on. As the descriptors never block, a call that would have to wait gives an empty result or
 * zero rather than an error, and the caller tries again later.
 */
#include "platform/network/tcp_socket.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velkor {
namespace {

constexpr int SocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

[[noreturn]] void ThrowLastError(std::string_view action) {
    throw SocketError(fmt::format("Cannot {}: {}", action, std::generic_category().message(errno)));
}

// Tells a call to be tried again later from one that failed. It reads `errno`, so no other system
// call may come between it and the one it judges.
bool MustWait() {
    return errno == EAGAIN || errno == EINTR || errno == EINPROGRESS;
}

AddressList Lookup(const std::string& host, int port, int flags) {
    // Naming one socket type keeps `getaddrinfo` from listing each address once per type.
    const addrinfo hints{.ai_flags = flags | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int error =
            getaddrinfo(host.c_str(), std::to_string(CheckedPort(port)).c_str(), &hints, &found))
        throw SocketError(fmt::format("Cannot resolve \"{}\": {}", host, gai_strerror(error)));
    return {found, freeaddrinfo};
}

void SwitchOn(int descriptor, int level, int option) {
    const int on = 1;
    setsockopt(descriptor, level, option, &on, sizeof on);
}

}  // namespace

std::vector<std::string> TcpSocket::Resolve(const std::string& host) {
    const AddressList found = Lookup(host, 0, 0);
    std::vector<std::string> addresses;
    for (const addrinfo* entry = found.get(); entry; entry = entry->ai_next) {
        char text[NI_MAXHOST];
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) ==
            0)
            addresses.emplace_back(text);
    }
    return addresses;
}

bool TcpSocket::IsNumericAddress(const std::string& host) {
    // The room for an IPv6 address also holds the four bytes of an IPv4 one; only whether the text
    // parses matters.
    in6_addr address;
    return inet_pton(AF_INET, host.c_str(), &address) == 1 ||
           inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

TcpSocket TcpSocket::Connect(const std::string& numericAddress, int port) {
    const AddressList peer = Lookup(numericAddress, port, AI_NUMERICHOST);
    TcpSocket opened(socket(peer->ai_family, SOCK_STREAM | SocketFlags, 0));
    // A connection that cannot be made at once reports EINPROGRESS, which is no failure here. On a
    // throw, `opened` closes the descriptor.
    if (connect(opened._descriptor, peer->ai_addr, peer->ai_addrlen) < 0 && !MustWait())
        ThrowLastError("reach the host");
    return opened;
}

TcpSocket TcpSocket::Listen(int port, Reach reach) {
    return ListenOn(reach == Reach::Loopback ? "127.0.0.1" : "0.0.0.0", port);
}

TcpSocket TcpSocket::ListenOn(const std::string& numericAddress, int port, bool shared) {
    const AddressList own = Lookup(numericAddress, port, AI_NUMERICHOST | AI_PASSIVE);
    TcpSocket opened(socket(own->ai_family, SOCK_STREAM | SocketFlags, 0));
    // Both options must be set before `bind` to have their effect on it. This one lets a restarted
    // server take its port again while old connections linger in TIME_WAIT.
    SwitchOn(opened._descriptor, SOL_SOCKET, SO_REUSEADDR);
    if (shared) SwitchOn(opened._descriptor, SOL_SOCKET, SO_REUSEPORT);
    if (bind(opened._descriptor, own->ai_addr, own->ai_addrlen) < 0 ||
        listen(opened._descriptor, SOMAXCONN) < 0)
        ThrowLastError(fmt::format("listen on TCP port {}", port));
    return opened;
}

TcpSocket::TcpSocket(int descriptor) : _descriptor(descriptor) {
    // Relies on `errno` as the failed `socket` or `accept4` left it; there is no descriptor to
    // close yet.
    if (descriptor < 0) ThrowLastError("open a TCP socket");
    SwitchOn(descriptor, IPPROTO_TCP, TCP_NODELAY);
}

TcpSocket::~TcpSocket() {
    // A socket that was moved from holds -1 and closes nothing.
    if (_descriptor >= 0) close(_descriptor);
}

std::optional<TcpSocket> TcpSocket::Accept() {
    // A failure here is the newcomer's, or a passing lack of descriptors; the listener stays good.
    const int accepted = accept4(_descriptor, nullptr, nullptr, SocketFlags);
    if (accepted < 0) return std::nullopt;
    return TcpSocket(accepted);
}

int TcpSocket::Port() const {
    sockaddr_in address{};  // the port lies at the same place in either family
    socklen_t size = sizeof address;
    // For an IPv6 socket the system cuts the address to `size`, which still takes in the port.
    getsockname(_descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

std::string TcpSocket::PeerAddress() const {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getpeername(_descriptor, reinterpret_cast<sockaddr*>(&address), &size) < 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    const void* numbers =
        address.ss_family == AF_INET6
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr)
            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(address).sin_addr);
    return inet_ntop(address.ss_family, numbers, text, sizeof text) ? text : "";
}

size_t TcpSocket::Send(std::string_view bytes) {
    // Without MSG_NOSIGNAL, sending on a connection that the peer has closed would raise SIGPIPE,
    // which by default ends the process.
    const ssize_t sent = send(_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && !MustWait()) ThrowLastError("reach the peer");
    // The system may take only a part: if it takes 600 of 1000 bytes, the caller has to send the
    // other 400 again later.
    return sent < 0 ? 0 : static_cast<size_t>(sent);
}

std::string TcpSocket::Receive() {
    char buffer[ReceiveBytes];
    return std::string(Receive(buffer));
}

std::string_view TcpSocket::Receive(std::span<char> buffer) {
    // `buffer` must not be empty: `recv` would then give 0, which is read below as the peer's
    // close.
    const ssize_t size = recv(_descriptor, buffer.data(), std::min(buffer.size(), ReceiveBytes), 0);
    if (size == 0) throw SocketError("The peer closed the connection");
    if (size < 0 && !MustWait()) ThrowLastError("reach the peer");
    return size < 0 ? std::string_view() : std::string_view(buffer.data(), static_cast<size_t>(size));
}

}  // namespace velkor
