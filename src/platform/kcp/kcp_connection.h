#pragma once

#include "engine/core/buffer_pool.h"
#include "engine/core/ring_queue.h"
#include "platform/kcp/kcp_session.h"
#include "platform/network/datagram_socket.h"
#include "platform/network/link.h"

namespace velkor {

/// What a link's connections fill and hand on within one call. The link's connections share them, so that
/// their sends pass through the same few cache lines, however many connections there are.
struct KcpScratch {
    Bytes packet;    ///< of segments, being filled
    Bytes datagram;  ///< a packet or a message behind its channel's byte
};

/// The life of one connection over KCP: the two channels, handshake, pings, time-out and goodbye.
/// docs/transport.md gives the bytes.
class KcpConnection {
public:
    enum class Role { Client, Server };

    static constexpr std::size_t MaxReliableFrame = KcpSession::MaxMessageBytes - 1;
    static constexpr std::size_t MaxUnreliableFrame = KcpSession::Mtu;

    /// A client sends its handshake at once. A server is silent until it has received one.
    KcpConnection(Role role, IDatagramSocket& socket, KcpScratch& scratch, const Endpoint& peer,
                  std::uint32_t now);

    void Input(ByteView datagram, std::uint32_t now);
    /// What the input so far has brought, without the connection's id. Its frame is valid until the next
    /// call.
    std::optional<LinkEvent> Poll();
    void Send(Channel channel, ByteView frame);
    void Update(std::uint32_t now);
    /// Drops what has not been polled; `Disconnected` is the last event.
    void Close(LinkError reason = LinkError::None);

    bool IsEstablished() const { return _state == State::Established; }
    /// Datagrams dropped unread: anyone can forge one from the peer's address, so none ends the connection.
    std::uint64_t MalformedDatagrams() const { return _malformed; }
    const Endpoint& Peer() const { return _peer; }

private:
    enum class State { Connecting, Established, Closing, Closed };
    enum class Header : std::uint8_t { Handshake = 1, Ping = 2, Data = 3, Disconnect = 4 };

    std::optional<LinkEvent> OnReliable(ByteView message);
    void SendReliable(Header header, ByteView content = {});
    void SendDatagram(std::uint8_t channelByte, ByteView content);
    void Flush();
    void Abort(LinkError reason, std::string_view why);

    // What each update reads, and what a send needs, on the first cache line.
    Role _role;
    State _state = State::Connecting;
    std::uint32_t _now;  ///< ms, like the rest
    std::uint32_t _lastHeard;
    std::uint32_t _lastPing;
    std::uint32_t _lastFlush;
    IDatagramSocket& _socket;
    KcpScratch& _scratch;
    Endpoint _peer;
    KcpSession _session;
    LinkError _closeReason = LinkError::None;
    BufferPool _buffers{64};  ///< for unreliable frames
    RingQueue<Bytes> _unreliable;
    Bytes _polled;  ///< the unreliable frame polled last, kept until the next `Poll`
    std::uint64_t _malformed = 0;
};

}  // namespace velkor
