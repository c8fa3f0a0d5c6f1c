/*
 * Carries frames over a socket, with or without TLS. `Queue` encodes into one buffer, `Flush`
 * writes it, and what the socket does not take waits in `_unsent` for the next write. `Exchange`
 * reads, checks for silence, adds a heartbeat when one is due and flushes. Once `_failure` is set,
 * nothing more is read or written.
 */
#include "platform/metagame_link/frame_connection.h"

#include <array>

namespace velkor::mirabo {
namespace {

/// These keep a peer that floods us, or that reads nothing, from taking our time or our memory.
constexpr size_t MaxBytesPerExchange = 2 * Frame::MaxBytes;
constexpr size_t MaxUnsentBytes = 8 * Frame::MaxBytes;

}  // namespace

void FrameConnection::Abandon(std::string why) {
    _reader.Clear();
    if (!_failure) _failure = std::move(why);
}

void FrameConnection::Send(const Frame& frame) {
    Queue(frame);
    Flush();
}

void FrameConnection::Queue(const Frame& frame) {
    if (!_failure && !_writeFailure) frame.EncodeTo(_queued);
}

void FrameConnection::Queue(Frame::Kind kind, uint32_t id, std::string_view route, std::string_view body) {
    if (!_failure && !_writeFailure) Frame::EncodeTo(_queued, kind, id, route, body);
}

void FrameConnection::Flush() {
    Write(_queued);
    _queued.clear();
}

std::vector<Frame> FrameConnection::Exchange(double now, bool readable) {
    std::vector<Frame> frames;
    // The inner call may leave a spare frame at the end, which the resize cuts off.
    frames.resize(Exchange(now, readable, frames));
    return frames;
}

size_t FrameConnection::Exchange(double now, bool readable, std::vector<Frame>& frames) {
    size_t count = 0;
    if (_failure) return count;
    try {
        if (readable) Read(frames, count, now);
        if (now - _lastHeard > SilenceLimitSeconds) throw SocketError("The peer has gone silent");
    } catch (const SocketError& error) {
        _failure = error.what();
    }

    const bool beats = now - _lastHeartbeat >= HeartbeatSeconds;
    if (beats) _lastHeartbeat = now;
    // A failed write ends the connection only now, after the read, so that frames the peer sent
    // before it closed, such as a kick, still reach the caller.
    if (_writeFailure) _failure = _writeFailure;
    if (beats) Queue(Frame{Frame::Kind::Heartbeat});
    // Needed even when nothing is queued: this is what retries the bytes left in `_unsent`.
    Flush();
    return count;
}

void FrameConnection::Read(std::vector<Frame>& frames, size_t& count, double now) {
    // On the stack rather than in a string made for each read.
    std::array<char, TcpSocket::ReceiveBytes> buffer;
    for (size_t total = 0; total < MaxBytesPerExchange;) {
        const std::string_view wire = _socket.Receive(buffer);
        if (wire.empty()) return;
        total += wire.size();
        _reader.Append(_tls ? _tls->Decrypt(wire) : wire);
        while (true) {
            if (count == frames.size()) frames.emplace_back();
            if (!_reader.Next(frames[count])) break;
            _lastHeard = now;
            // A heartbeat has done its work by renewing `_lastHeard`; its slot is filled again by
            // the next frame.
            if (frames[count].kind != Frame::Kind::Heartbeat) ++count;
        }
        // A read that did not fill the buffer has most likely emptied the socket, which saves
        // another call.
        if (wire.size() < TcpSocket::ReceiveBytes) return;
    }
}

void FrameConnection::Write(std::string_view plain) {
    if (_failure || _writeFailure) return;
    try {
        // Most often nothing waits and the socket takes it all, so that it need not be copied.
        const bool direct = !_tls && _unsent.empty();
        if (_tls) {
            _unsent += _tls->Encrypt(plain);
        } else if (!direct) {
            _unsent += plain;
        }
        const std::string_view waiting = direct ? plain : std::string_view(_unsent);
        if (waiting.empty()) return;
        const size_t sent = _socket.Send(waiting);
        _reachedPeer |= sent > 0;
        if (direct) {
            _unsent = waiting.substr(sent);
        } else {
            _unsent.erase(0, sent);
        }
        if (_unsent.size() > MaxUnsentBytes) throw SocketError("The peer does not read");
    } catch (const SocketError& error) {
        _writeFailure = error.what();
    }
}

}  // namespace velkor::mirabo
