/*
 * Turns what the connection delivers into callbacks, one update per game frame. Each update reads
 * the dialer or the connection, queues an action for every reply, push, fault and expired request,
 * and then runs the queue, so that a callback which closes or reconnects never does so in the
 * middle of the reading. The state changes as soon as a frame is heard, ahead of the event that
 * tells of it. A request belongs to the first queued action that takes it; a later one for the
 * same id finds nothing.
 */
#include "platform/metagame_link/mirabo_client.h"

#include "engine/core/log.h"
#include "engine/io/content.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace velkor::mirabo {
namespace {

using Kind = Frame::Kind;

MiraboError LinkFailure(std::string_view code) {
    return {std::string(code), "Internal Mirabo error"};
}

std::optional<MiraboError> ReadError(const std::string& body) {
    try {
        return FromJsonText<MiraboError>(body);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

}  // namespace

// The subscription holds a bare `this`, so `Dispose` has to reset it before the client goes.
MiraboClient::MiraboClient(std::optional<TlsContext> tls)
    : _tls(std::move(tls)), _eachFrame(World::Current().On(Phase::Input).Subscribe([this] { Update(); })) {}

void MiraboClient::SetCertificateName(const std::string& name) {
    _tls = TlsContext::ForClient(name.empty() ? "" : Content::PathOf(name));
}

void MiraboClient::Connect(const std::string& host, int port, const std::string& handshakeOptions) {
    // Every check comes before `Disconnect`, so that a refused call leaves the current connection
    // as it was.
    if (_disposed) throw std::logic_error("invalid client");
    if (!handshakeOptions.empty() && !Json::TryParse(handshakeOptions))
        throw std::invalid_argument("Cannot connect: invalid handshake options json data");
    if (!std::in_range<uint16_t>(port)) throw std::invalid_argument("Error when Connect was called");

    Disconnect();
    // Makes the disconnection just queued stale: if the old connection was 1, this one is 2, and
    // `OnNetworkEvent` drops what carries 1. The old requests still fail, since their actions
    // carry no such number.
    ++_connects;
    _dialer.emplace(host, port, _tls, Frame{Kind::Handshake, ProtocolVersion, "", handshakeOptions});
    // Covers the dialling and the wait for the Welcome together, as the state stays `Connecting`
    // until that frame is heard.
    _connectDeadline = Time::RealNow() + ConnectionTimeoutSeconds;
    _state = MiraboClientState::Connecting;
}

void MiraboClient::Disconnect() {
    if (_state == MiraboClientState::Connecting || _state == MiraboClientState::Connected)
        Close(MiraboNetWorkState::Disconnected);
}

void MiraboClient::Request(std::string route, std::string message, double timeoutSeconds, OnText onReply,
                           OnError onError) {
    const Frame request{Kind::Request, ++_lastRequestId, std::move(route), std::move(message)};
    // This covers the time between a close and its event too. The callback runs inside this call,
    // not through the dispatcher.
    if (_state != MiraboClientState::Connected || !request.Fits())
        return onError({std::string(NotSent), "Failed to send request"});

    _events.AddRequest(request.id,
                       {std::move(onReply), std::move(onError), Time::RealNow() + timeoutSeconds});
    _connection->Send(request);
}

void MiraboClient::Dispose() {
    // Set before anything else, so that an error callback below that calls `Connect` gets an
    // exception, and a second `Dispose` returns at once.
    if (std::exchange(_disposed, true)) return;
    Log::Debug("MiraboClient Disposed {}", static_cast<const void*>(this));
    Disconnect();
    _eachFrame.Reset();
    // Replies still waiting here are dropped too; their requests are cancelled below.
    _dispatcher.Clear();
    _state = MiraboClientState::Inited;  // the close's event will never be heard
    // Guarded one by one: the destructor comes through here as well, and an exception leaving it
    // would end the program.
    for (const auto& [id, request] : _events.Clear())
        Log::Guard(MainQueueDispatcher::ActionFailure, [&] { request.onError({"424", "Request Canceled"}); });
}

void MiraboClient::Update() {
    // A callback may drop the last other owner; without this the queue would be destroyed while it
    // runs.
    const auto self = shared_from_this();
    const double now = Time::RealNow();
    Pump(now);
    // Comes after `Pump`, so that a reply read in this update is queued ahead of the timeout and
    // wins.
    for (const uint32_t id : _events.OpenRequests(now)) FailLater(id, LinkFailure(TimedOut));
    _dispatcher.RunPending();
}

void MiraboClient::Pump(double now) {
    std::vector<Frame> heard;
    if (_connection) {
        heard = _connection->Exchange(now);
    } else if (_dialer) {
        try {
            _connection = _dialer->Poll(now, heard);
        } catch (const SocketError& error) {
            return Fail({"Unreachable", error.what()});
        }
    }
    for (Frame& frame : heard) {
        // A frame may close the connection, and the rest are then ignored: of Reply, Kick, Reply,
        // only the first reply is delivered.
        if (_connection) Hear(std::move(frame));
    }

    // Looked at after the frames, so that replies which arrived before the loss are queued ahead
    // of it.
    if (_connection && _connection->Failure()) {
        Fail({"Connection lost", *_connection->Failure()});
    } else if (_state == MiraboClientState::Connecting && now >= _connectDeadline) {
        Fail({"Timeout", "The server did not answer"});
    }
}

void MiraboClient::Hear(Frame frame) {
    if (_state == MiraboClientState::Connecting) {
        if (frame.kind != Kind::Welcome) return Fail({"Refused", "The server turned the handshake down"});
        // Set at once rather than with the event, so that further frames of the same batch are
        // taken as those of an open connection.
        _state = MiraboClientState::Connected;
        return Announce(MiraboNetWorkState::Connected);
    }
    switch (frame.kind) {
        case Kind::Reply:
            return _dispatcher.Dispatch([this, frame] { OnRequestResponse(frame.id, frame.body); });
        case Kind::Push:
            return _dispatcher.Dispatch([this, frame] { OnUserDefinedPush(frame.route, frame.body); });
        case Kind::Error: {
            std::optional<MiraboError> error = ReadError(frame.body);
            // The connection stays open; whoever listens hears of the fault before the request fails.
            if (!error)
                Announce(MiraboNetWorkState::Error, NetworkError{"Unreadable error", "An Error frame"});
            return FailLater(frame.id, error.value_or(LinkFailure(BadError)));
        }
        case Kind::Kick: return Close(MiraboNetWorkState::Kicked);
        default: return Fail({"Connection lost", "A frame out of place"});
    }
}

void MiraboClient::Fail(NetworkError error) {
    // Read before `Close` overwrites it, as it decides which event is raised.
    const bool connecting = _state == MiraboClientState::Connecting;
    Close(connecting ? MiraboNetWorkState::FailToConnect : MiraboNetWorkState::Disconnected,
          std::move(error));
}

void MiraboClient::Close(MiraboNetWorkState how, std::optional<NetworkError> error) {
    _dialer.reset();
    _connection.reset();
    _state = MiraboClientState::Disconnecting;

    // The event comes first: whoever hears of a failed request may drop us, and would never learn of a kick.
    Announce(how, std::move(error));
    if (how == MiraboNetWorkState::Kicked) Announce(MiraboNetWorkState::Disconnected);
    // Includes requests whose reply is already queued; that action runs first, and this failure
    // then does nothing.
    for (const uint32_t id : _events.OpenRequests()) FailLater(id, LinkFailure(ConnectionLost));
}

void MiraboClient::Announce(MiraboNetWorkState state, std::optional<NetworkError> error) {
    _dispatcher.Dispatch(
        [this, connect = _connects, state, error] { OnNetworkEvent(connect, state, error); });
}

void MiraboClient::FailLater(uint32_t id, MiraboError error) {
    _dispatcher.Dispatch([this, id, error] { OnRequestError(id, error); });
}

void MiraboClient::OnRequestResponse(uint32_t id, const std::string& body) {
    if (const auto open = _events.TakeRequest(id)) open->onReply(body);
}

void MiraboClient::OnRequestError(uint32_t id, const MiraboError& error) {
    if (const auto open = _events.TakeRequest(id)) open->onError(error);
}

void MiraboClient::OnNetworkEvent(int connect, MiraboNetWorkState state,
                                  const std::optional<NetworkError>& error) {
    // After a kick two events pass through here: `Kicked` leaves the state at `Disconnecting`, and
    // the `Disconnected` behind it brings it to `Inited`.
    if (connect != _connects) return;
    NetWorkStateChangedEvent(state, error);
    // Closed once its last event has been heard, unless whoever heard it has connected again.
    const bool ends = state == MiraboNetWorkState::Disconnected || state == MiraboNetWorkState::FailToConnect;
    if (ends && connect == _connects && _state == MiraboClientState::Disconnecting)
        _state = MiraboClientState::Inited;
}

void MiraboClient::OnUserDefinedPush(const std::string& route, const std::string& body) {
    // Not tied to a connection number, so a push queued before a reconnect is still handed on
    // after it.
    _events.Push(route, body);
}

}  // namespace velkor::mirabo
