/*
 * Runs the shared link client and server over ENet with one fixed group of settings. The framing
 * puts a 16-bit size and the type before each body. A client connects either directly or through
 * the throttler, which wraps the same direct link in a simulator. The server forwards the three
 * kinds of error to handlers that its owner may set.
 */
#include "transport/link/engine_net.h"

#include <utility>

#include <fmt/core.h>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "platform/enet/enet_link.h"
#include "platform/network/throttled_link.h"

namespace velkor {
namespace {

// The time allowed for connecting is the number of attempts times the interval between resends.
constexpr EnetSettings Settings{
    .pingInterval = NetworkingConfig::PingTimeout,
    .disconnectTimeout = NetworkingConfig::DisconnectTimeout,
    .connectTimeout = NetworkingConfig::MaxConnectionAttempt * NetworkingConfig::ResendTimeout,
    .flushInterval = NetworkingConfig::SendDelay,
};

class EngineNetFraming final : public IFraming {
public:
    ByteView Encode(MessageType type, const IMessageBase& message) override {
        // The size goes in front of the body but is known only after serializing, so the body is
        // built in its own buffer and then copied into the frame.
        _body.Reset();
        message.Serialize(_body);
        const ByteView body = _body.Written();
        // Checked before the cast below, which would wrap: 65,535 bytes still fit, but 65,536
        // would be written as size 0.
        if (!std::in_range<std::uint16_t>(body.size())) {
            throw WireError(fmt::format("A body of {} bytes is too long to send", body.size()));
        }
        _frame.Reset();
        _frame.Write(static_cast<std::uint16_t>(body.size()));
        _frame.Write(type);
        _frame.Write(body);
        return _frame.Written();
    }

    std::optional<Message> Decode(ByteView frame) const override {
        KcpNetworkReaderWrapper reader(frame);
        const std::uint16_t size = reader.ReadUInt16();
        // The type must be read before the body; braced initializers guarantee that order, left to
        // right.
        return Message{reader.ReadInt16(), reader.ReadView(size)};
    }

    // Reports the real channel, where the base class gives 0 for both.
    int ChannelId(Channel channel) const override { return static_cast<int>(channel); }

    std::string Dump(ByteView payload) const override {
        std::string text;
        // Two-digit hex with single spaces between: the bytes 10 and 255 become "0A FF".
        for (const std::uint8_t byte : payload)
            text += fmt::format("{}{:02X}", text.empty() ? "" : " ", byte);
        return text;
    }

private:
    KcpNetworkWriterWrapper _body;
    KcpNetworkWriterWrapper _frame;
};

}  // namespace

EngineNetGameClient::EngineNetGameClient(std::unique_ptr<IConnector> connector)
    : LinkClient(std::make_unique<EngineNetFraming>(), std::move(connector)) {}

template <>
std::unique_ptr<ILink> LinkConnectors<EngineNetGameClient>::Connector::Connect(const std::string& host,
                                                                               int port) {
    // The start time comes from the clock that LinkClient::Pump later polls with, so the link's
    // timeouts are measured on one time scale.
    return ConnectWithEnet(host, port, Settings, Time::RealNow());
}

template <>
std::unique_ptr<ILink> LinkConnectors<EngineNetGameClient>::Throttler::Connect(const std::string& host,
                                                                               int port) {
    // The resend timeout is divided by 1000.0 to turn milliseconds into fractional seconds. Each
    // connect draws new random bits.
    return std::make_unique<ThrottledLink>(Connector().Connect(host, port), line,
                                           NetworkingConfig::ResendTimeout / 1000.0,
                                           Service<Random>().NextBits());
}

EngineNetServer::EngineNetServer() : LinkServer(std::make_shared<EngineNetFraming>()) {}

std::unique_ptr<ILink> EngineNetServer::OpenLink(int port, int connectionLimit) {
    return ListenWithEnet(port, connectionLimit, Settings);
}

// The handlers are copied, since they may replace themselves.
void EngineNetServer::OnConnectErrorEvent(int connectionId, std::uint8_t error) {
    // An unset handler is skipped, so the error is then ignored here.
    if (const auto handler = onConnectErrorHandler) handler(connectionId, error);
}

void EngineNetServer::OnDisconnectErrorEvent(const NetworkConnectionPtr& connection, std::uint8_t error) {
    if (const auto handler = onDisconnectErrorHandler) handler(connection, error);
}

void EngineNetServer::OnDataErrorEvent(const NetworkConnectionPtr& connection, std::uint8_t error) {
    if (const auto handler = onDataErrorHandler) handler(connection, error);
}

}  // namespace velkor
