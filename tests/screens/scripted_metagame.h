/*
 * Lets a test play the server, deciding per route how a request ends. Each request is logged
 * first, then the sets of held and failing routes are consulted at that moment, so a test must
 * fill them before the screen asks. Pushes travel separately, through handlers kept by route.
 */
#pragma once

#include <map>
#include <set>
#include <vector>

#include "metagame/client/offline_metagame_client.h"

namespace velkor {

/// Answers from a table, or fails, or holds a route's replies until the test releases them; and pushes
/// whatever the test likes to whoever listens.
class ScriptedMetagameClient final : public NullMetagameClient {
public:
    explicit ScriptedMetagameClient(CannedReplies replies = OfflineMetagameClient::StandardReplies())
        : _replies(std::move(replies)) {}

    Task<bool> Connect(std::string, int) override { return Completed(true); }
    bool IsConnected() const override { return true; }

    Task<RawReply> Request(std::string route, Json body) override {
        requests.push_back(route);
        bodies.push_back(std::move(body));
        // Holding wins over failing when a route is in both sets. Taking the route out of the set
        // later does not free requests already waiting.
        if (held.contains(route)) return _pending[route].emplace_back().GetTask();
        if (failing.contains(route)) return Completed(RawReply{ErrorResponse{"500", "down"}});
        return Completed(Canned(route));
    }

    void Subscribe(const std::string& route, PushHandler handler) override {
        _handlers[route].push_back(std::move(handler));
    }
    void Unsubscribe(const std::string& route) override { _handlers.erase(route); }

    void Push(const std::string& route, const std::string& body) {
        // Loops over a copy, so a handler may subscribe or unsubscribe while it runs.
        for (const PushHandler& handler : std::vector(_handlers[route])) handler(body);
    }

    /// Releases the oldest held reply of the route: its canned text, or a failure.
    void Release(const std::string& route, bool fail = false) {
        // A request for this route must be waiting.
        auto& pending = _pending.at(route);
        // Copied and erased before completing, since whoever resumes may request the route again
        // and change this list.
        const TaskSource<RawReply> reply = pending.front();
        pending.erase(pending.begin());
        // The text is looked up now, so a reply set after the request still counts.
        reply.SetResult(fail ? RawReply{ErrorResponse{"500", "down"}} : Canned(route));
    }

    size_t Count(std::string_view route) const { return std::ranges::count(requests, route); }

    void SetReply(const std::string& route, std::string text) { _replies[route] = std::move(text); }

    std::set<std::string> held;
    std::set<std::string> failing;
    std::vector<std::string> requests;
    std::vector<Json> bodies;

private:
    RawReply Canned(const std::string& route) const {
        const auto found = _replies.find(route);
        // An unknown route succeeds with an empty object.
        return found != _replies.end() ? RawReply{std::nullopt, found->second} : RawReply{std::nullopt, "{}"};
    }

    CannedReplies _replies;
    std::map<std::string, std::vector<TaskSource<RawReply>>> _pending;
    std::map<std::string, std::vector<PushHandler>> _handlers;
};

}  // namespace velkor
