#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/io/json_mapping.h"

namespace velkor {

/// Why a metagame request failed.
struct ErrorResponse {
    std::string code;
    std::string msg;
    Json data;  ///< the server's metadata, if any

    static ErrorResponse Canceled() { return {"424", "Request Canceled"}; }
    static ErrorResponse NoReply() { return {"000", ""}; }

    std::string ToString() const { return code + " " + msg; }
};

/// None on success.
using RequestError = std::optional<ErrorResponse>;

/// The outcome of a request: an error, or else the record.
template <class T>
struct Reply {
    RequestError error;
    T record{};
};

/// The record is the reply's JSON text.
using RawReply = Reply<std::string>;

/// Hands the JSON object of a successful reply to `read`. A reply that is empty or unreadable is an error.
RequestError ReadReply(const RawReply& reply, const std::function<void(const Json&)>& read);

template <class T>
Reply<T> MapReply(const RawReply& raw) {
    Reply<T> reply;
    reply.error = ReadReply(raw, [&](const Json& json) { reply.record = FromJson<T>(json); });
    return reply;
}

/// The client's one connection to the metagame server.
class IMetagameClient {
public:
    using PushHandler = std::function<void(const std::string& json)>;
    /// With the error and its description.
    using FailureEvent = Event<const std::string&, const std::string&>;

    virtual ~IMetagameClient() = default;

    virtual Task<bool> Connect(std::string host, int port) = 0;
    virtual bool IsConnected() const = 0;
    virtual Task<RawReply> Request(std::string route, Json body) = 0;

    /// A route's handlers hear each push in the order they subscribed, and are unsubscribed together.
    virtual void Subscribe(const std::string& route, PushHandler handler) = 0;
    virtual void Unsubscribe(const std::string& route) = 0;

    virtual void Disconnect() = 0;
    virtual void ForceDisconnect() = 0;
    virtual void Destroy() = 0;

    Event<> OnConnected;
    FailureEvent OnDisconnected;
    FailureEvent OnFailedToConnect;
    FailureEvent OnKicked;
};

/// Never connects, and fails every request.
class NullMetagameClient : public IMetagameClient {
public:
    Task<bool> Connect(std::string, int) override { return Completed(false); }
    bool IsConnected() const override { return false; }
    Task<RawReply> Request(std::string, Json) override { return Completed(RawReply{ErrorResponse()}); }
    void Subscribe(const std::string&, PushHandler) override {}
    void Unsubscribe(const std::string&) override {}
    void Disconnect() override {}
    void ForceDisconnect() override {}
    void Destroy() override {}
};

}  // namespace velkor
