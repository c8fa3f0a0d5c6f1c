#pragma once

#include <string>
#include <string_view>

namespace velkor {

/// A TCP connection to a listener on 127.0.0.1 from another address of the loopback network, which sends only
/// what it is told to: a peer that a listener cannot tell from one on another machine.
class TcpStranger {
public:
    TcpStranger(const std::string& from, int port);
    TcpStranger(const TcpStranger&) = delete;
    TcpStranger& operator=(const TcpStranger&) = delete;
    ~TcpStranger();

    /// Whatever the socket takes at once; nothing once the listener has let go.
    void Send(std::string_view bytes);
    /// What has come since the last call, without waiting.
    std::string Receive();
    /// Whether the listener has let go, as the last `Receive` found.
    bool Closed() const { return _closed; }

private:
    int _descriptor;
    bool _closed = false;
};

}  // namespace velkor
