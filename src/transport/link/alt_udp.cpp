/*
 * Fits the shared link client and server to ENet by giving them a framing, a connector and
 * settings. A message is written as its type followed directly by its body, and received bodies
 * are read through a reader that refuses decimals. The client converts its config once, at
 * construction, while the server keeps its config and converts it each time it opens a link.
 */
#include "transport/link/alt_udp.h"

#include "engine/scene/time.h"
#include "platform/enet/enet_link.h"

namespace velkor {
namespace {

constexpr std::uint32_t ConnectAttemptTime = 500;  // ms

[[noreturn]] void RefuseDecimal() {
    throw WireError("Not implemented: decimals over AltUdp");
}

class AltUdpNetworkWriterWrapper final : public KcpNetworkWriterWrapper {
public:
    using KcpNetworkWriterWrapper::Write;
    // The using declaration keeps the other Write overloads visible, which this override alone
    // would hide.
    void Write(const Decimal&) override { RefuseDecimal(); }
};

class AltUdpNetworkReaderWrapper final : public KcpNetworkReaderWrapper {
public:
    using KcpNetworkReaderWrapper::KcpNetworkReaderWrapper;
    Decimal ReadDecimal() override { RefuseDecimal(); }
};

class AltUdpFraming final : public IFraming {
public:
    ByteView Encode(MessageType type, const IMessageBase& message) override {
        _frame.Reset();
        _frame.Write(type);
        message.Serialize(_frame);
        return _frame.Written();
    }

    std::optional<Message> Decode(ByteView frame) const override {
        AltUdpNetworkReaderWrapper reader(frame);
        // Braced initializers run left to right, so the type is consumed first and the body is
        // whatever remains. No size is stored, so the packet's own length bounds the body.
        return Message{reader.ReadInt16(), reader.Unread()};
    }

    // Replaces the base class's reader, so that a handler asking for a decimal gets a WireError.
    // On the client, LinkClient::Dispatch catches it and closes the connection.
    INetworkReader& Reader(ByteView body) override {
        _reader.SetReader(body);
        return _reader;
    }

    std::string Dump(ByteView) const override { return "not supported"; }

private:
    AltUdpNetworkWriterWrapper _frame;
    AltUdpNetworkReaderWrapper _reader;
};

// The connect timeout is the number of attempts times 500 ms, so the default of 5 gives 2500 ms.
EnetSettings SettingsOf(const AltUdpConfig& config) {
    return {.pingInterval = config.pingInterval,
            .disconnectTimeout = config.disconnectTimeout,
            .connectTimeout = config.maxConnectAttempts * ConnectAttemptTime,
            .flushInterval = config.updateTime};
}

class AltUdpConnector final : public ILinkConnector {
public:
    explicit AltUdpConnector(const AltUdpConfig& config) : _settings(SettingsOf(config)) {}

    std::unique_ptr<ILink> Connect(const std::string& host, int port) override {
        return ConnectWithEnet(host, port, _settings, Time::RealNow());
    }

private:
    EnetSettings _settings;
};

}  // namespace

AltUdpClient::AltUdpClient(AltUdpConfig config)
    : LinkClient(std::make_unique<AltUdpFraming>(), std::make_unique<AltUdpConnector>(config)) {}

AltUdpServer::AltUdpServer(AltUdpConfig config)
    : LinkServer(std::make_shared<AltUdpFraming>()), _config(config) {}

std::unique_ptr<ILink> AltUdpServer::OpenLink(int port, int connectionLimit) {
    return ListenWithEnet(port, connectionLimit, SettingsOf(_config));
}

}  // namespace velkor
