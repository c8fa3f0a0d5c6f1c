#pragma once

#include <optional>

#include "engine/core/bytes.h"

namespace velkor {

enum class Channel : std::uint8_t { Reliable = 0, Unreliable = 1 };

enum class LinkError : std::uint8_t { None = 0, Timeout = 1, ServerFull = 2, BadMessage = 3 };

/// Something that happened on a link.
struct LinkEvent {
    enum class Kind : std::uint8_t {
        Connected,
        Received,
        Disconnected,  ///< also ends a client's attempt to connect
        Refused,       ///< a server turned a newcomer away; no other event has its id
    };

    Kind kind = Kind::Connected;
    int connectionId = 0;
    LinkError error = LinkError::None;
    Channel channel = Channel::Reliable;
    ByteView frame;  ///< valid until the link's next `Poll`
};

/// An event that holds the bytes of its frame, for a link that keeps events before they are polled.
struct HeldLinkEvent {
    LinkEvent event;  ///< its frame is left empty: `frame` holds the bytes
    Bytes frame;

    static HeldLinkEvent Copy(const LinkEvent& event) {
        HeldLinkEvent held{event, Bytes(event.frame.begin(), event.frame.end())};
        held.event.frame = {};
        return held;
    }

    /// The event, with a frame that is valid while this is left as it is.
    LinkEvent View() const {
        LinkEvent viewed = event;
        viewed.frame = frame;
        return viewed;
    }
};

/// What a server's link holds for connections that it has not admitted, since a handshake carries no secret.
struct NewcomerLimits {
    static constexpr double JoinTimeout = 5.0;    ///< s, after which a newcomer is dropped
    static constexpr std::size_t PerAddress = 4;  ///< further handshakes from that address go unanswered
    static constexpr std::size_t Total = 64;      ///< beyond this the oldest newcomer goes first
};

/// Connection ids count up from here, far above the keys that a match gives to its bots.
inline constexpr int FirstConnectionId = 1'000'000;

/// One end of a connection-oriented protocol over UDP: a server with its clients, or a client, whose one
/// connection has `FirstConnectionId`. It calls nobody back: its owner polls it, and so may do anything to
/// it between two events. `now` is in seconds on any steady clock.
class ILink {
public:
    virtual ~ILink() = default;

    /// Call each frame until it gives nothing, then `Flush`.
    virtual std::optional<LinkEvent> Poll(double now) = 0;
    /// Sends what is waiting, and sees to resends, pings and time-outs.
    virtual void Flush(double now) = 0;

    /// Copies the frame. Does nothing for a connection that is not established.
    virtual void Send(int connectionId, Channel channel, ByteView frame) = 0;
    /// Says goodbye at once. The connection's next and last event is `Disconnected`.
    virtual void Disconnect(int connectionId) = 0;

    /// Counts an established connection as one that has joined: on a server, the connection limit counts
    /// these alone, and a link may drop a newcomer that is not admitted in time. False, and nothing
    /// changes, when the limit is reached or the connection is not established.
    virtual bool Admit(int connectionId) { return IsConnected(connectionId); }

    /// The established connections, oldest first.
    virtual std::vector<int> ConnectionIds() const = 0;
    virtual bool IsConnected(int connectionId) const = 0;
    virtual int Port() const = 0;
};

/// Hands out the connection ids of one link.
class ConnectionIdSequence {
public:
    int Next(const ILink& link) {
        do {
            _last = _last == INT32_MAX ? FirstConnectionId : _last + 1;
        } while (link.IsConnected(_last));
        return _last;
    }

private:
    int _last = FirstConnectionId - 1;
};

}  // namespace velkor
