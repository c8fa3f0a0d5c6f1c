/*
 * Cuts messages into numbered segments, resends them until they are acknowledged, and joins the
 * peer's segments into messages again. Outgoing fragments go from `_unsent` to `_inFlight` and
 * leave when `Input` sees their acknowledgement; incoming ones go through `_early`, where gaps are
 * waited out, to `_inOrder`, from which `Receive` builds messages. `Input` and `Receive` just note
 * what the peer is owed, and `Flush` sends it, so it must be called regularly. Fragment data lives
 * in buffers borrowed from `_buffers` and given back once done.
 */
#include "platform/kcp/kcp_session.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace velkor {
namespace {

using Command = KcpSegment::Command;

constexpr std::uint32_t Conversation = 0;
constexpr std::int32_t MinResendTimeout = 30;      // ms
constexpr std::int32_t MaxResendTimeout = 60'000;  // ms
constexpr int FastResendAfterSkips = 2;
constexpr int FastResendLimit = 5;  // transmissions, after which only the time-out resends
constexpr int DeadLinkTransmissions = 20;
constexpr std::uint32_t FirstProbeWait = 7'000;  // ms
constexpr std::uint32_t MaxProbeWait = 120'000;  // ms

/// How far `later` is ahead of `earlier`, for counters that wrap.
std::int32_t Ahead(std::uint32_t later, std::uint32_t earlier) {
    // The sign tells the order across the wrap: 2 is 4 ahead of 4294967294. It holds while the two
    // are less than 2^31 apart.
    return static_cast<std::int32_t>(later - earlier);
}

}  // namespace

/// Fills packets with segments that all tell the same receiving state.
class KcpSession::Packer {
public:
    Packer(KcpSession& session, Bytes& packet, const Output& output)
        : _session(session), _output(output), _packet(packet) {
        _packet.clear();
    }

    void Add(KcpSegment segment) {
        // A full segment, 24 + 1175 bytes, fills a packet exactly. With 1100 bytes packed, a bare
        // header still fits, but 100 bytes of data would make 1224 and start a new packet.
        if (_packet.size() + KcpSegment::HeaderBytes + segment.data.size() > Mtu) Emit();
        segment.conversation = Conversation;
        // This cannot go below zero, as `PromoteEarly` stops when `_inOrder` holds `_window`
        // fragments.
        segment.window = static_cast<std::uint16_t>(_session._window - _session._inOrder.size());
        segment.unacknowledged = _session._nextToReceive;
        _packet.reserve(Mtu);
        segment.AppendTo(_packet);
    }

    void Emit() {
        if (!_packet.empty()) _output(_packet);
        _packet.clear();
    }

private:
    const KcpSession& _session;
    const Output& _output;
    Bytes& _packet;
};

void KcpSession::Send(ByteView message) {
    // Rounded up, and counted down to 0 on the last fragment: 3000 bytes become 1175, 1175 and
    // 650, marked 2, 1 and 0. An empty message queues nothing.
    std::size_t left = (message.size() + MaxSegmentData - 1) / MaxSegmentData;
    while (!message.empty()) {
        const ByteView data = message.first(std::min(message.size(), MaxSegmentData));
        _unsent.push_back({static_cast<std::uint8_t>(--left), _buffers.Copy(data)});
        message = message.subspan(data.size());
    }
}

bool KcpSession::Input(ByteView packet, std::uint32_t now) {
    std::optional<std::uint32_t> latestAcknowledged;
    bool whole = true;
    while (!packet.empty()) {
        const auto segment = KcpSegment::TakeFrom(packet);
        if (!segment || segment->conversation != Conversation) {
            whole = false;
            break;
        }
        _peerWindow = segment->window;
        // Each segment, whatever its command, also acknowledges all before `unacknowledged`, which
        // makes up for lost single acknowledgements.
        while (!_inFlight.empty() && Ahead(segment->unacknowledged, _inFlight.front().sequence) > 0) {
            _buffers.GiveBack(std::move(_inFlight.front().fragment.data));
            _inFlight.pop_front();
        }

        switch (segment->command) {
            case Command::Push: OnPush(*segment); break;
            case Command::Ack:
                OnAck(*segment, now);
                if (!latestAcknowledged || Ahead(segment->sequence, *latestAcknowledged) > 0) {
                    latestAcknowledged = segment->sequence;
                }
                break;
            case Command::WindowProbe: _owesWindowAnswer = true; break;
            case Command::WindowAnswer: break;
        }
    }

    // A packet counts as one skip, however many acknowledgements it holds. With 4, 6 and 8 in
    // flight and 7 the latest acknowledged, 4 and 6 are skipped once more and 8 is not. A number
    // not yet sent is ignored.
    if (!latestAcknowledged || Ahead(*latestAcknowledged, _nextToSend) >= 0) return whole;
    for (InFlight& segment : _inFlight) {
        if (Ahead(*latestAcknowledged, segment.sequence) <= 0) break;
        ++segment.skipped;
    }
    return whole;
}

void KcpSession::OnAck(const KcpSegment& ack, std::uint32_t now) {
    // An echoed time that lies ahead of `now` gives no measurement, but the segment still counts
    // as received.
    if (const std::int32_t roundTrip = Ahead(now, ack.timestamp); roundTrip >= 0) {
        MeasureRoundTrip(std::min(roundTrip, MaxResendTimeout));
    }
    const auto found = std::ranges::partition_point(
        _inFlight, [&](const InFlight& segment) { return Ahead(ack.sequence, segment.sequence) > 0; });
    if (found != _inFlight.end() && found->sequence == ack.sequence) {
        _buffers.GiveBack(std::move(found->fragment.data));
        _inFlight.erase(found);
    }
}

void KcpSession::MeasureRoundTrip(std::int32_t roundTrip) {
    // 0 stands for no measurement yet, hence the floor of 1 below. A first 100 ms gives a
    // deviation of 50 and a time-out of 100 + 200 = 300; a following 140 ms gives 47 and 105, so
    // 293.
    if (_smoothedRoundTrip == 0) {
        _smoothedRoundTrip = roundTrip;
        _roundTripDeviation = roundTrip / 2;
    } else {
        // The deviation is taken from the old average, so it must be updated before it.
        _roundTripDeviation = (3 * _roundTripDeviation + std::abs(roundTrip - _smoothedRoundTrip)) / 4;
        _smoothedRoundTrip = std::max((7 * _smoothedRoundTrip + roundTrip) / 8, 1);
    }
    const std::int32_t margin = std::max<std::int32_t>(UpdateInterval, 4 * _roundTripDeviation);
    _resendTimeout = static_cast<std::uint32_t>(
        std::clamp(_smoothedRoundTrip + margin, MinResendTimeout, MaxResendTimeout));
}

void KcpSession::OnPush(const KcpSegment& push) {
    const std::int32_t ahead = Ahead(push.sequence, _nextToReceive);
    // Beyond the window there is no acknowledgement, so the peer will send it again.
    if (ahead >= _window) return;
    // A repeat is acknowledged too: it means that the first acknowledgement was lost.
    _acknowledgements.push_back({push.sequence, push.timestamp});
    if (ahead < 0) return;
    // `_early` runs from latest to next: with 14 and 12 waiting, 13 goes between them.
    const auto behind = std::ranges::partition_point(
        _early, [&](const Early& early) { return Ahead(early.sequence, push.sequence) > 0; });
    if (behind != _early.end() && behind->sequence == push.sequence) return;  // it is waiting already
    _early.insert(behind, Early{push.sequence, {push.fragmentsLeft, _buffers.Copy(push.data)}});
    PromoteEarly();
}

void KcpSession::PromoteEarly() {
    // When `_inOrder` is full, the next segment waits in `_early` until `Receive` makes room,
    // which is why that calls this too.
    while (_inOrder.size() < _window && !_early.empty() && _early.back().sequence == _nextToReceive) {
        _inOrder.push_back(std::move(_early.back().fragment));
        _early.pop_back();
        ++_nextToReceive;
    }
}

std::optional<ByteView> KcpSession::Receive() {
    if (_dead || _inOrder.empty()) return std::nullopt;
    const std::size_t count = _inOrder.front().fragmentsLeft + 1u;
    _dead = count > MaxFragments;
    // An unfinished message is left untouched until its remaining fragments arrive.
    if (_dead || _inOrder.size() < count) return std::nullopt;
    // A full queue was advertised as window 0, which stops the peer from sending anything new; the
    // answer tells it that there is room again.
    if (_inOrder.size() == _window) _owesWindowAnswer = true;

    _message.clear();
    for (std::size_t left = count; left-- > 0; _inOrder.pop_front()) {
        Fragment& fragment = _inOrder.front();
        // `left` is already lowered here, so three fragments must say 2, 1 and 0. Any other order
        // ends the session for good.
        _dead = fragment.fragmentsLeft != left;
        if (_dead) return std::nullopt;
        _message.insert(_message.end(), fragment.data.begin(), fragment.data.end());
        _buffers.GiveBack(std::move(fragment.data));
    }
    PromoteEarly();
    return _message;
}

void KcpSession::Flush(std::uint32_t now, Bytes& packet, const Output& output) {
    Packer packer(*this, packet, output);
    for (const auto& [sequence, timestamp] : _acknowledgements) {
        packer.Add({.command = Command::Ack, .timestamp = timestamp, .sequence = sequence});
    }
    _acknowledgements.clear();
    if (IsProbeDue(now)) packer.Add({.command = Command::WindowProbe});
    if (std::exchange(_owesWindowAnswer, false)) packer.Add({.command = Command::WindowAnswer});

    // Before the loop, so that new segments leave in this same flush.
    AdmitUnsent();
    for (InFlight& segment : _inFlight) {
        if (!ScheduleTransmission(segment, now)) continue;
        packer.Add({.fragmentsLeft = segment.fragment.fragmentsLeft,
                    .timestamp = now,
                    .sequence = segment.sequence,
                    .data = segment.fragment.data});
        if (++segment.transmissions >= DeadLinkTransmissions) _dead = true;
    }
    packer.Emit();
}

bool KcpSession::IsProbeDue(std::uint32_t now) {
    if (_peerWindow > 0) {
        _probeWait = 0;
        return false;
    }
    // The first flush that finds the window closed just starts the wait. Closed at 0 ms, probes go
    // out at 7000, 17500 and 33250 ms, the wait growing by half up to its maximum. Without them, a
    // lost window answer could leave this side waiting forever.
    const bool justClosed = _probeWait == 0;
    if (!justClosed && Ahead(now, _probeAt) < 0) return false;
    _probeWait = justClosed ? FirstProbeWait : std::min(_probeWait + _probeWait / 2, MaxProbeWait);
    _probeAt = now + _probeWait;
    return !justClosed;
}

void KcpSession::AdmitUnsent() {
    const std::uint32_t oldest = _inFlight.empty() ? _nextToSend : _inFlight.front().sequence;
    // The span of sequence numbers is limited, not the number of segments: with a window of 4, 10
    // and 12 in flight and 14 next, nothing is admitted until 10 is acknowledged.
    while (!_unsent.empty() && Ahead(_nextToSend, oldest) < std::min(_window, _peerWindow)) {
        _inFlight.push_back({std::move(_unsent.front()), _nextToSend++});
        _unsent.pop_front();
    }
}

/// Whether to send the segment now. If so, sets the time for its next resend.
bool KcpSession::ScheduleTransmission(InFlight& segment, std::uint32_t now) {
    if (segment.transmissions == 0) {
        segment.timeout = _resendTimeout;
    } else if (Ahead(now, segment.resendAt) >= 0) {
        // Starting from 200 ms, a segment sent at 0 is resent at 200, 500 and 950 ms. A fast
        // resend, below, keeps the time-out as it is.
        segment.timeout += segment.timeout / 2;
    } else if (segment.skipped >= FastResendAfterSkips && segment.transmissions <= FastResendLimit) {
        segment.skipped = 0;
    } else {
        return false;
    }
    segment.resendAt = now + segment.timeout;
    return true;
}

}  // namespace velkor
