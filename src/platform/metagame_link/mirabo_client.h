#pragma once

#include <memory>

#include "engine/core/event.h"
#include "platform/metagame_link/dialer.h"
#include "platform/metagame_link/event_manager.h"
#include "platform/metagame_link/main_queue_dispatcher.h"

namespace velkor::mirabo {

/// What the link reports of its connection. `Error` is a fault that leaves the connection open.
enum class MiraboNetWorkState {
    Closed,
    Connecting,
    FailToConnect,
    Connected,
    Disconnected,
    Timeout,
    Error,
    Kicked
};
/// `Disconnecting` from a close until its event has been heard.
enum class MiraboClientState { Inited, Connecting, Connected, Disconnecting, Unknown };

struct NetworkError {
    std::string error;
    std::string description;
};

/// The game's end of the link. It calls back at the start of a frame, in the order in which things happened,
/// and a callback may do anything to it, even drop it. Make it with `std::make_shared`.
class MiraboClient : public std::enable_shared_from_this<MiraboClient> {
public:
    using OnText = EventManager::OnText;
    using OnError = EventManager::OnError;

    static constexpr double ConnectionTimeoutSeconds = 30.0;

    /// The codes of the failures that the link finds itself.
    static constexpr std::string_view NotSent = "not_sent";
    static constexpr std::string_view TimedOut = "timeout";
    static constexpr std::string_view ConnectionLost = "connection_lost";
    static constexpr std::string_view BadError = "unreadable_error";

    explicit MiraboClient(std::optional<TlsContext> tls = {});
    ~MiraboClient() { Dispose(); }

    MiraboClientState State() const { return _state; }

    /// From the next connection on, speaks TLS and trusts only the certificate that is the content's file of
    /// that name; an empty name trusts the system's. Throws `SocketError` for a file that it cannot use.
    void SetCertificateName(const std::string& name);

    /// Ends any earlier connection without an event. Throws for options that are no JSON, for a number that
    /// is no port, and once disposed.
    void Connect(const std::string& host, int port, const std::string& handshakeOptions);
    void Disconnect();

    /// Exactly one of the callbacks is called: at once if the request cannot be sent.
    void Request(std::string route, std::string message, double timeoutSeconds, OnText onReply,
                 OnError onError);

    void OnRoute(const std::string& route, OnText onPush) { _events.OnRoute(route, std::move(onPush)); }
    void OffRoute(const std::string& route) { _events.OffRoute(route); }

    /// Closes for good, without an event, and cancels the open requests.
    void Dispose();

    /// A kick is followed by a disconnection. The open requests fail after either. An Error frame that is
    /// unreadable fails its request and is reported as `Error`.
    Event<MiraboNetWorkState, const std::optional<NetworkError>&> NetWorkStateChangedEvent;

private:
    void Update();
    void Pump(double now);
    void Hear(Frame frame);
    void Fail(NetworkError error);
    void Close(MiraboNetWorkState how, std::optional<NetworkError> error = {});
    void Announce(MiraboNetWorkState state, std::optional<NetworkError> error = {});
    void FailLater(uint32_t id, MiraboError error);

    // Each is run by the dispatcher.
    void OnRequestResponse(uint32_t id, const std::string& body);
    void OnRequestError(uint32_t id, const MiraboError& error);
    /// Raises `NetWorkStateChangedEvent`, unless the event belongs to an earlier connection.
    void OnNetworkEvent(int connect, MiraboNetWorkState state, const std::optional<NetworkError>& error);
    void OnUserDefinedPush(const std::string& route, const std::string& body);

    std::optional<TlsContext> _tls;
    std::optional<Dialer> _dialer;
    std::optional<FrameConnection> _connection;
    MiraboClientState _state = MiraboClientState::Inited;
    double _connectDeadline = 0.0;  ///< s, real time
    int _connects = 0;              ///< tells the events of one connection from those of the next
    bool _disposed = false;

    uint32_t _lastRequestId = 0;
    EventManager _events;
    MainQueueDispatcher _dispatcher;
    Subscription _eachFrame;
};

}  // namespace velkor::mirabo
