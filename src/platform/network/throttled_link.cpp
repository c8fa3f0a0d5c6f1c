#include "platform/network/throttled_link.h"

#include <utility>

namespace velkor {

std::optional<LinkEvent> ThrottledLink::Poll(double now) {
    while (auto event = _link->Poll(now)) Delay(_incoming, HeldLinkEvent::Copy(*event), now);
    if (_incoming.empty() || _incoming.front().due > now) return std::nullopt;
    _polled = std::move(_incoming.front().held);
    _incoming.pop_front();
    return _polled.View();
}

void ThrottledLink::Flush(double now) {
    for (HeldLinkEvent& held : std::exchange(_sentThisFrame, {})) Delay(_outgoing, std::move(held), now);
    SendDue(now);
    _link->Flush(now);
}

void ThrottledLink::Send(int connectionId, Channel channel, ByteView frame) {
    _sentThisFrame.push_back(
        {.event = {.kind = LinkEvent::Kind::Received, .connectionId = connectionId, .channel = channel},
         .frame = Bytes(frame.begin(), frame.end())});
}

void ThrottledLink::Disconnect(int connectionId) {
    for (HeldLinkEvent& held : std::exchange(_sentThisFrame, {})) Delay(_outgoing, std::move(held), 0.0);
    SendDue(std::numeric_limits<double>::infinity());
    std::erase_if(_incoming, [](const Delayed& delayed) {
        return delayed.held.event.kind == LinkEvent::Kind::Received;
    });
    _link->Disconnect(connectionId);
}

void ThrottledLink::Delay(std::deque<Delayed>& queue, HeldLinkEvent held, double now) {
    double due = now + _settings.roundTrip / 2;
    if (held.event.kind == LinkEvent::Kind::Received && _random.Value() < _settings.packetLoss) {
        if (held.event.channel == Channel::Unreliable) return;
        due += _settings.resendDelay;
    }
    queue.push_back({due, std::move(held)});
}

void ThrottledLink::SendDue(double now) {
    for (; !_outgoing.empty() && _outgoing.front().due <= now; _outgoing.pop_front()) {
        const HeldLinkEvent& held = _outgoing.front().held;
        _link->Send(held.event.connectionId, held.event.channel, held.frame);
    }
}

}  // namespace velkor
