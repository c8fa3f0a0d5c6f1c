#pragma once

#include <vector>

#include "platform/metagame_link/frame.h"
#include "platform/network/tcp_socket.h"
#include "platform/network/tls.h"

namespace velkor::mirabo {

/// Either end of one connection: frames in and out, and the heartbeat. `now` is in seconds on any steady
/// clock.
class FrameConnection {
public:
    static constexpr double HeartbeatSeconds = 5.0;
    static constexpr double SilenceLimitSeconds = 30.0;

    FrameConnection(TcpSocket socket, std::optional<TlsSession> tls, double now)
        : _socket(std::move(socket)), _tls(std::move(tls)), _lastHeard(now), _lastHeartbeat(now) {}

    /// What the socket does not take at once goes out with a later `Exchange`.
    void Send(const Frame& frame);
    /// Holds the frame for the next `Flush` or `Exchange`, so that the frames of a moment go out in one
    /// write. Throws `std::length_error` for one that does not fit, as `Send` does.
    void Queue(const Frame& frame);
    /// The same for a frame of these parts, which it copies.
    void Queue(Frame::Kind kind, uint32_t id, std::string_view route, std::string_view body);
    void Flush();

    /// Call it each frame. Gives what has arrived, heartbeats apart; that includes all that came before a
    /// failure. Unless `readable`, which the caller may know from the system, it does not read the socket.
    std::vector<Frame> Exchange(double now, bool readable = true);
    /// The same into `frames`, from its start, whose frames and their texts keep their room for the next
    /// call: gives how many it filled.
    size_t Exchange(double now, bool readable, std::vector<Frame>& frames);

    /// Why the connection has ended, if it has.
    const std::optional<std::string>& Failure() const { return _failure; }

    /// False for as long as nobody has accepted the connection.
    bool HasReachedPeer() const { return _reachedPeer; }

    /// Whether it holds bytes that the socket has not yet taken, or a failure to send to report: then the
    /// next `Exchange` has work even if nothing arrives.
    bool HasUnsent() const { return !_unsent.empty() || !_queued.empty() || _writeFailure; }

    /// Bytes of frames that have begun to arrive but are not whole.
    size_t UnfinishedBytes() const { return _reader.Unfinished(); }
    /// Ends the connection, and lets go of what it has read.
    void Abandon(std::string why);

private:
    void Read(std::vector<Frame>& frames, size_t& count, double now);
    void Write(std::string_view plain);

    TcpSocket _socket;
    std::optional<TlsSession> _tls;
    FrameReader _reader;
    std::string _queued;  ///< frames not yet written, kept for its room
    std::string _unsent;  ///< as it goes on the wire
    double _lastHeard;
    double _lastHeartbeat;
    bool _reachedPeer = false;
    std::optional<std::string> _writeFailure;  ///< counts once the peer's last words have been read
    std::optional<std::string> _failure;
};

}  // namespace velkor::mirabo
