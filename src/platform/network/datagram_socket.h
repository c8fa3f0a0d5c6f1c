#pragma once

#include <array>
#include <compare>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/bytes.h"

namespace velkor {

/// A host that does not resolve, or a socket that cannot be opened or bound.
class SocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where a datagram comes from or goes to.
struct Endpoint {
    std::array<std::uint8_t, 16> address{};  ///< IPv6, with IPv4 mapped into it
    std::uint32_t scope = 0;                 ///< the interface of a link-local address
    std::uint16_t port = 0;

    auto operator<=>(const Endpoint&) const = default;
};

struct Datagram {
    Endpoint from;
    ByteView bytes;  ///< valid until the socket's next `Receive`
};

/// A socket that never blocks and never reports a lost datagram.
class IDatagramSocket {
public:
    virtual ~IDatagramSocket() = default;
    virtual void Send(const Endpoint& to, ByteView bytes) = 0;
    virtual std::optional<Datagram> Receive() = 0;
    virtual int Port() const = 0;
};

/// Opens sockets. Every operation throws `SocketError` when it fails.
class IDatagramNetwork {
public:
    virtual ~IDatagramNetwork() = default;
    /// The first address of the host.
    virtual Endpoint Resolve(const std::string& host, int port) = 0;
    /// A socket on all addresses. Port 0 takes any free one.
    virtual std::unique_ptr<IDatagramSocket> Listen(int port) = 0;
    /// A socket that hears this peer alone.
    virtual std::unique_ptr<IDatagramSocket> Connect(const Endpoint& peer) = 0;
};

/// The network that the current world was provided with, or else the machine's UDP.
IDatagramNetwork& CurrentDatagramNetwork();

/// Throws `SocketError` for a number that is no port.
std::uint16_t CheckedPort(int port);

}  // namespace velkor
