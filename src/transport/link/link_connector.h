#pragma once

#include <memory>
#include <string>

#include "platform/network/line_conditions.h"

namespace velkor {

class ILink;

/// Opens a client's link at each connect: the adapter's own, or one that a tool puts in its way.
class ILinkConnector {
public:
    virtual ~ILinkConnector() = default;

    /// A link that has started to connect. Throws `SocketError`.
    virtual std::unique_ptr<ILink> Connect(const std::string& host, int port) = 0;
};

/// A connector that is to put a bad line in front of the link on purpose.
class AThrottlingConnector : public ILinkConnector {
public:
    explicit AThrottlingConnector(const LineConditions& line) : line(line) {}

    const LineConditions line;
};

/// The connectors of one adapter's client, which it names as its own: `Connector` opens its link, and
/// `Throttler` is to slow that link down. The adapter defines both `Connect`s.
template <class Client>
struct LinkConnectors {
    using IConnector = ILinkConnector;

    class Connector final : public IConnector {
    public:
        std::unique_ptr<ILink> Connect(const std::string& host, int port) override;
    };

    class Throttler final : public AThrottlingConnector {
    public:
        using AThrottlingConnector::AThrottlingConnector;
        std::unique_ptr<ILink> Connect(const std::string& host, int port) override;
    };
};

}  // namespace velkor
