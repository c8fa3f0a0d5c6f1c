#pragma once

#include <string>

#include "engine/core/bytes.h"

namespace velkor {

/// A UDP socket on another address of the loopback network, which sends to a server on 127.0.0.1 and
/// never listens: a peer that the server cannot tell from one on another machine.
class UdpStranger {
public:
    explicit UdpStranger(const std::string& from);
    UdpStranger(const UdpStranger&) = delete;
    UdpStranger& operator=(const UdpStranger&) = delete;
    ~UdpStranger();

    void Send(int port, ByteView datagram);

private:
    int _descriptor;
};

}  // namespace velkor
