#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "metagame/client/offline_metagame_client.h"

namespace velkor {

/// What the metagame server of a test does: it answers from a table that the test may change at any time,
/// and can be down.
struct ScriptedServer {
    struct Request {
        std::string route;
        Json body;
    };

    bool reachable = true;
    /// Connecting throws, as a client whose socket cannot be made does.
    bool connectThrows = false;
    CannedReplies replies = OfflineMetagameClient::StandardReplies();
    /// Routes that fail, with the message of their error.
    std::map<std::string, std::string> failures;
    std::vector<Request> requests;
    /// What the server pushes of itself as it answers a route, once, before the answer: by that route, the
    /// push's route and text.
    std::multimap<std::string, std::pair<std::string, std::string>> pushesWith;
    int clientsMade = 0;
    int clientsDestroyed = 0;

    size_t CountOf(std::string_view route) const {
        return std::ranges::count(requests, route, &Request::route);
    }
};

/// One connection to a `ScriptedServer`.
class ScriptedMetagameClient final : public NullMetagameClient {
public:
    explicit ScriptedMetagameClient(ScriptedServer& server) : _server(server) { ++server.clientsMade; }

    Task<bool> Connect(std::string, int) override {
        if (_server.connectThrows) throw std::runtime_error("no socket");
        return Completed(_connected = _server.reachable);
    }
    bool IsConnected() const override { return _connected; }

    Task<RawReply> Request(std::string route, Json body) override {
        _server.requests.push_back({route, body});
        if (!_connected) return Completed(RawReply{ErrorResponse::NoReply()});
        for (const auto& [pushRoute, text] : PushesWith(route)) {
            for (const PushHandler& handler : _handlers[pushRoute]) handler(text);
        }
        if (const auto failure = _server.failures.find(route); failure != _server.failures.end())
            return Completed(RawReply{ErrorResponse{"500", failure->second}});
        const auto reply = _server.replies.find(route);
        if (reply == _server.replies.end()) return Completed(RawReply{ErrorResponse::NoReply()});
        return Completed(RawReply{std::nullopt, reply->second});
    }

    /// The link drops, as when the server goes away.
    void Drop() {
        _connected = false;
        OnDisconnected("1006", "the server went away");
    }

    void Subscribe(const std::string& route, PushHandler handler) override {
        _handlers[route].push_back(std::move(handler));
    }
    void Unsubscribe(const std::string& route) override { _handlers.erase(route); }

    void Disconnect() override { _connected = false; }
    void Destroy() override {
        if (std::exchange(_destroyed, true)) return;
        _connected = false;
        ++_server.clientsDestroyed;
    }

private:
    std::vector<std::pair<std::string, std::string>> PushesWith(const std::string& route) {
        const auto [first, last] = _server.pushesWith.equal_range(route);
        std::vector<std::pair<std::string, std::string>> pushes;
        for (auto push = first; push != last; ++push) pushes.push_back(push->second);
        _server.pushesWith.erase(first, last);
        return pushes;
    }

    ScriptedServer& _server;
    std::map<std::string, std::vector<PushHandler>> _handlers;
    bool _connected = false;
    bool _destroyed = false;
};

}  // namespace velkor
