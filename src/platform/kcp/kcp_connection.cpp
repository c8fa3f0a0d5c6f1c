/*
 * Drives one KCP connection, on the client or the server side, over a shared datagram socket. The
 * first byte of a datagram names its channel: reliable content passes through `_session`,
 * unreliable content goes straight to a queue. `Input` takes datagrams in, `Poll` turns them into
 * events and moves the state on, and `Update` checks for a lost peer, pings and flushes. The
 * client speaks first, and each side is established when it reads the other's handshake.
 */
#include "platform/kcp/kcp_connection.h"

#include "engine/core/log.h"

namespace velkor {
namespace {

constexpr std::uint8_t ReliableByte = 1;
constexpr std::uint8_t UnreliableByte = 2;
constexpr std::uint16_t ClientWindow = 2048;      // segments
constexpr std::uint16_t ServerWindow = 4096;      // segments
constexpr std::size_t MaxBacklog = 10'000;        // segments
constexpr std::uint32_t PingInterval = 1'000;     // ms
constexpr std::uint32_t SilenceTimeout = 10'000;  // ms

}  // namespace

KcpConnection::KcpConnection(Role role, IDatagramSocket& socket, KcpScratch& scratch, const Endpoint& peer,
                             std::uint32_t now)
    : _role(role),
      _now(now),
      _lastHeard(now),
      _lastPing(now),
      _lastFlush(now),
      _socket(socket),
      _scratch(scratch),
      _peer(peer),
      _session(role == Role::Client ? ClientWindow : ServerWindow) {
    // A server sends nothing until the client's handshake has come through `Poll`.
    if (role == Role::Server) return;
    SendReliable(Header::Handshake);
    Flush();
}

void KcpConnection::Input(ByteView datagram, std::uint32_t now) {
    _now = now;
    if (datagram.empty() || _state >= State::Closing) return;
    const ByteView content = datagram.subspan(1);
    // Unreliable content is taken only after the handshake; before it, such a datagram counts as
    // malformed.
    const bool known = datagram[0] == ReliableByte || (datagram[0] == UnreliableByte && IsEstablished());
    if (!known || content.size() > KcpSession::Mtu) {
        ++_malformed;
    } else if (datagram[0] == ReliableByte) {
        _malformed += !_session.Input(content, now);
    } else {
        // Reliable traffic counts as a sign of life only when `OnReliable` gets a whole message,
        // so acknowledgements alone do not keep a connection open.
        _lastHeard = now;
        _unreliable.push_back(_buffers.Copy(content));
    }
}

std::optional<LinkEvent> KcpConnection::Poll() {
    // The last unreliable event showed the bytes in `_polled`, so its frame is valid only until
    // this call.
    _buffers.GiveBack(std::move(_polled));
    // Pings yield no event, hence the loop. A message can also close the connection, which ends
    // the loop and is reported just below in the same call. Unreliable frames wait until no
    // reliable message is left.
    while (_state < State::Closing) {
        const auto message = _session.Receive();
        if (!message) break;
        if (auto event = OnReliable(*message)) return event;
    }
    if (_state == State::Closing) {
        // Moving on to `Closed` makes sure that the end is reported once.
        _state = State::Closed;
        return LinkEvent{.kind = LinkEvent::Kind::Disconnected, .error = _closeReason};
    }
    if (_unreliable.empty()) return std::nullopt;
    _polled = std::move(_unreliable.front());
    _unreliable.pop_front();
    return LinkEvent{.kind = LinkEvent::Kind::Received, .channel = Channel::Unreliable, .frame = _polled};
}

std::optional<LinkEvent> KcpConnection::OnReliable(ByteView message) {
    _lastHeard = _now;
    const auto header = message.empty() ? Header{} : static_cast<Header>(message.front());
    if (header == Header::Handshake && !IsEstablished()) {
        _state = State::Established;
        // Only the server answers, as the client sent its handshake on construction. A further
        // handshake on an established connection falls through to `Abort`.
        if (_role == Role::Server) SendReliable(Header::Handshake);
        return LinkEvent{.kind = LinkEvent::Kind::Connected};
    }
    if (header == Header::Data && IsEstablished()) {
        return LinkEvent{.kind = LinkEvent::Kind::Received, .frame = message.subspan(1)};
    }
    if (header == Header::Disconnect) {
        Close();
    } else if (header != Header::Ping) {
        Abort(LinkError::BadMessage, "an unexpected header");
    }
    return std::nullopt;
}

// Reliable frames wait in the session for the next `Flush`, while unreliable ones go to the socket
// at once.
void KcpConnection::Send(Channel channel, ByteView frame) {
    if (!IsEstablished()) return;
    const bool reliable = channel == Channel::Reliable;
    const std::size_t limit = reliable ? MaxReliableFrame : MaxUnreliableFrame;
    if (frame.empty() || frame.size() > limit) {
        Log::Error("KCP: cannot send a frame of {} bytes; the {} channel takes 1 to {}", frame.size(),
                   reliable ? "reliable" : "unreliable", limit);
    } else if (reliable) {
        SendReliable(Header::Data, frame);
    } else {
        SendDatagram(UnreliableByte, frame);
    }
}

void KcpConnection::Update(std::uint32_t now) {
    _now = now;
    if (_state >= State::Closing) return;
    // Unsigned subtraction stays right when the clock wraps: last heard at 4294967196 and now at
    // 100 gives 200 ms.
    if (now - _lastHeard >= SilenceTimeout) return Abort(LinkError::Timeout, "the peer is silent");
    if (_session.IsDead()) return Abort(LinkError::Timeout, "the link is dead");
    // Segments pile up when the peer takes them more slowly than they are sent; this bounds the
    // memory they use.
    if (_session.Backlog() >= MaxBacklog) return Abort(LinkError::Timeout, "the peer cannot keep up");

    if (IsEstablished() && now - _lastPing >= PingInterval) {
        // Sent on schedule even when other traffic flows, so that an idle but healthy peer never
        // looks silent.
        SendReliable(Header::Ping);
        _lastPing = now;
    }
    if (now - _lastFlush >= KcpSession::UpdateInterval) Flush();
}

void KcpConnection::Close(LinkError reason) {
    // The first reason stands; closing again changes nothing and sends nothing.
    if (_state >= State::Closing) return;
    // A stranger gets no answer, so that nobody can use a server to bounce datagrams at a third party.
    if (_role == Role::Client || IsEstablished()) {
        SendReliable(Header::Disconnect);
        // `Update` does nothing from `Closing` on, so the notice has to leave now, and it is not
        // sent again if lost.
        Flush();
    }
    _state = State::Closing;
    _closeReason = reason;
    _unreliable.clear();
}

void KcpConnection::Abort(LinkError reason, std::string_view why) {
    if (_role == Role::Client || IsEstablished()) Log::Warning("KCP: closing a connection: {}", why);
    Close(reason);
}

void KcpConnection::SendReliable(Header header, ByteView content) {
    // `SendDatagram` uses this buffer too, so `content` must not point into it, and the message is
    // overwritten as soon as a datagram goes out.
    Bytes& message = _scratch.datagram;
    message.assign(1, static_cast<std::uint8_t>(header));
    message.insert(message.end(), content.begin(), content.end());
    _session.Send(message);
}

void KcpConnection::SendDatagram(std::uint8_t channelByte, ByteView content) {
    Bytes& datagram = _scratch.datagram;
    datagram.assign(1, channelByte);
    datagram.insert(datagram.end(), content.begin(), content.end());
    _socket.Send(_peer, datagram);
}

void KcpConnection::Flush() {
    _lastFlush = _now;
    // The session builds its packets in `_scratch.packet`, apart from the buffer in which
    // `SendDatagram` puts the channel byte before them.
    _session.Flush(_now, _scratch.packet, [this](ByteView packet) { SendDatagram(ReliableByte, packet); });
}

}  // namespace velkor
