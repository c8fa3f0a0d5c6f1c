#pragma once

#include <memory>

#include "metagame/client/offline_metagame_client.h"
#include "platform/network/line_conditions.h"

namespace velkor {

/// Passes everything on to another client, and that client's events back.
class AClientProxy : public IMetagameClient {
public:
    explicit AClientProxy(std::shared_ptr<IMetagameClient> client);

    Task<bool> Connect(std::string host, int port) override {
        return _client->Connect(std::move(host), port);
    }
    bool IsConnected() const override { return _client->IsConnected(); }
    void Subscribe(const std::string& route, PushHandler handler) override {
        _client->Subscribe(route, std::move(handler));
    }
    void Unsubscribe(const std::string& route) override { _client->Unsubscribe(route); }
    void Disconnect() override { _client->Disconnect(); }
    void ForceDisconnect() override { _client->ForceDisconnect(); }
    void Destroy() override { _client->Destroy(); }

protected:
    std::shared_ptr<IMetagameClient> _client;

private:
    Subscriptions _relays;
};

/// Answers the routes of its table itself.
class OverrideResponseProxy final : public AClientProxy {
public:
    OverrideResponseProxy(std::shared_ptr<IMetagameClient> client, CannedReplies replies)
        : AClientProxy(std::move(client)), _routesResponse(std::move(replies)) {}

    Task<RawReply> Request(std::string route, Json body) override;

private:
    CannedReplies _routesResponse;
};

/// Holds each connect and request back as a bad line would, keeping their order. The link runs over TCP,
/// which hides the line's losses, reordering and doubles: a loss costs a resend a round trip later.
class ThrottleProxy final : public AClientProxy {
public:
    ThrottleProxy(std::shared_ptr<IMetagameClient> client, const LineConditions& line)
        : AClientProxy(std::move(client)), _line(line) {}

    Task<bool> Connect(std::string host, int port) override;
    Task<RawReply> Request(std::string route, Json body) override;

private:
    double NextDelaySeconds();

    LineConditions _line;
    double _lastDeparture = 0.0;  ///< s, real time
};

}  // namespace velkor
