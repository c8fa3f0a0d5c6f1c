#pragma once

#include <future>

#include "platform/metagame_link/frame_connection.h"

namespace velkor::mirabo {

/// Opens a connection to a host without ever blocking: looks the name up, then tries each of its addresses.
class Dialer {
public:
    /// `greeting` is the first frame of the connection.
    Dialer(std::string host, int port, std::optional<TlsContext> tls, Frame greeting);

    /// Call it each frame until it gives the connection, which somebody has accepted. What the peer has said
    /// so far is added to `heard`. Throws `SocketError` when no address is left.
    std::optional<FrameConnection> Poll(double now, std::vector<Frame>& heard);

private:
    void TryNextAddress(double now);

    std::string _host;
    int _port;
    std::optional<TlsContext> _tls;
    Frame _greeting;
    std::future<std::vector<std::string>> _lookup;
    std::vector<std::string> _untried;
    std::optional<FrameConnection> _attempt;
    double _attemptStart = 0.0;
    std::string _lastFailure = "The host has no address";
};

}  // namespace velkor::mirabo
