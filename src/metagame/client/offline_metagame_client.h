#pragma once

#include <map>

#include "metagame/client/metagame_client.h"

namespace velkor {

/// Reply texts by route.
using CannedReplies = std::map<std::string, std::string>;

/// Answers from a table, at once, and fails every other route. It never raises an event or a push.
class OfflineMetagameClient final : public NullMetagameClient {
public:
    explicit OfflineMetagameClient(CannedReplies replies = StandardReplies())
        : _routesResponse(std::move(replies)) {}

    /// A complete player, and the built-in configuration.
    static CannedReplies StandardReplies();

    Task<bool> Connect(std::string, int) override { return Completed(_connected = true); }
    bool IsConnected() const override { return _connected; }
    bool IsDisconnected() const { return !_connected; }
    bool IsConnecting() const { return false; }
    Task<RawReply> Request(std::string route, Json body) override;

private:
    CannedReplies _routesResponse;
    bool _connected = false;
};

}  // namespace velkor
