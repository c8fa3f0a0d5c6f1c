#pragma once

#include <memory>
#include <string>

namespace velkor {

class ILink;

/// Opens a client's link at each connect: the adapter's own, or one that a tool puts in its way.
class ILinkConnector {
public:
    virtual ~ILinkConnector() = default;

    /// A link that has started to connect. Throws `SocketError`.
    virtual std::unique_ptr<ILink> Connect(const std::string& host, int port) = 0;
};

}  // namespace velkor
