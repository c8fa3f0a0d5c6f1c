#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "transport/message_base.h"

namespace velkor {

/// The codes that `IClient::Connect` fails with.
namespace ConnectError {
inline constexpr int Socket = 255;  ///< at once: the host does not resolve, or no socket can be opened
inline constexpr int Closed = 520;  ///< the connection closed, or nobody answered, before it was established
}  // namespace ConnectError

/// The client's end of a connection to a game server. Events and handlers run on the main thread, after
/// the frame's updates; they may disconnect or destroy the client.
class IClient {
public:
    using ConnectSuccess = std::function<void()>;
    using ConnectFailure = std::function<void(int code)>;
    using BodyHandler = std::function<void(INetworkReader& body)>;

    virtual ~IClient() = default;

    /// An established connection has closed, other than by `Disconnect` or `Dispose`.
    virtual Event<>& OnDisconnectedHandler() = 0;
    /// A transport error while no connect is pending.
    virtual Event<int>& OnErrorHandler() = 0;

    /// Exactly one of the two is called, and then both are forgotten.
    virtual void Connect(const std::string& host, int port, ConnectSuccess success,
                         ConnectFailure failure) = 0;
    virtual bool IsConnected() const = 0;
    /// Closes without raising any event.
    virtual void Disconnect() = 0;
    /// Closes as if the server had gone away.
    virtual void ForceDisconnect() = 0;
    virtual void Dispose() = 0;
    virtual void FixedStep() {}

    /// Reliable and ordered. Sends are dropped while not connected.
    virtual void Send(MessageType type, const IMessageBase& message) = 0;
    virtual void SendUnreliable(MessageType type, const IMessageBase& message) = 0;

    /// Sets the one handler of a message type: `On<Pong>(type, [](const Pong& pong) { ... })`.
    template <class Message, class Callback>
    void On(MessageType type, Callback callback) {
        OnBody(type, [callback = std::move(callback)](INetworkReader& body) mutable {
            Message message;
            message.Deserialize(body);
            callback(message);
        });
    }
    /// Like `On`, for a handler that reads the body itself. The bytes are valid during the call.
    virtual void OnBody(MessageType type, BodyHandler handler) = 0;
    virtual void RemoveHandler(MessageType type) = 0;
};

/// Stands where there is no client. It is never connected, and throws when it is asked to act.
class NullClient final : public IClient {
public:
    Event<>& OnDisconnectedHandler() override { return _disconnected; }
    Event<int>& OnErrorHandler() override { return _error; }
    void Connect(const std::string&, int, ConnectSuccess, ConnectFailure) override { Refuse(); }
    bool IsConnected() const override { return false; }
    void Disconnect() override { Refuse(); }
    void ForceDisconnect() override { Refuse(); }
    void Dispose() override { Refuse(); }
    void FixedStep() override { Refuse(); }
    void Send(MessageType, const IMessageBase&) override { Refuse(); }
    void SendUnreliable(MessageType, const IMessageBase&) override { Refuse(); }
    void OnBody(MessageType, BodyHandler) override { Refuse(); }
    void RemoveHandler(MessageType) override { Refuse(); }

private:
    [[noreturn]] static void Refuse() { throw std::logic_error("Not implemented: there is no client"); }

    Event<> _disconnected;
    Event<int> _error;
};

}  // namespace velkor
