#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/network/datagram_socket.h"

namespace velkor {

/// A TCP socket that never blocks. Every operation throws `SocketError` when it fails.
class TcpSocket {
public:
    enum class Reach { Loopback, Everyone };

    /// Every address of the host, as numeric text. It blocks while a name is looked up.
    static std::vector<std::string> Resolve(const std::string& host);
    static bool IsNumericAddress(const std::string& host);

    /// Only starts to connect; until that is done, nothing can be sent and nothing arrives.
    static TcpSocket Connect(const std::string& numericAddress, int port);
    /// Port 0 takes any free one.
    static TcpSocket Listen(int port, Reach reach);
    /// On the interface of one numeric IPv4 or IPv6 address, or on every one for "0.0.0.0" or "::". With
    /// `shared`, other sockets of this process may listen on the same port (see `SpreadListener`).
    static TcpSocket ListenOn(const std::string& numericAddress, int port, bool shared = false);

    TcpSocket(TcpSocket&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}
    TcpSocket& operator=(TcpSocket other) noexcept {
        std::swap(_descriptor, other._descriptor);
        return *this;
    }
    ~TcpSocket();

    std::optional<TcpSocket> Accept();
    int Port() const;
    /// The peer's address as numeric text, its port aside; empty once it is gone.
    std::string PeerAddress() const;

    /// How many of the bytes the system took.
    size_t Send(std::string_view bytes);
    /// The most that one `Receive` gives; fewer bytes mean that it took all that had arrived.
    static constexpr size_t ReceiveBytes = 16 << 10;

    /// Some of what has arrived; empty when nothing has. Also throws once the peer has closed.
    std::string Receive();
    /// The same, read into `buffer` (`ReceiveBytes` of it at most) and valid as long as that is.
    std::string_view Receive(std::span<char> buffer);

private:
    friend class ReadableSockets;
    friend class SpreadListener;

    explicit TcpSocket(int descriptor);

    int _descriptor;
};

}  // namespace velkor
