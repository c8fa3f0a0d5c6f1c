#pragma once

#include <memory>
#include <string>

#include "platform/network/link.h"

// Links over ENet, which has its own IPv4 sockets and, for resends and pings, its own clock. ENet accepts
// every peer and drops unread packets when one leaves, so acceptance and goodbye travel in band, as
// reliable packets of one byte. A frame therefore needs at least two.

namespace velkor {

struct EnetSettings {
    std::uint32_t pingInterval = 0;       ///< ms
    std::uint32_t disconnectTimeout = 0;  ///< ms of silence
    std::uint32_t connectTimeout = 0;     ///< ms
    std::uint32_t flushInterval = 0;      ///< least ms between two flushes
};

/// Both throw `SocketError`.
std::unique_ptr<ILink> ListenWithEnet(int port, int connectionLimit, const EnetSettings& settings);
std::unique_ptr<ILink> ConnectWithEnet(const std::string& host, int port, const EnetSettings& settings,
                                       double now);

}  // namespace velkor
