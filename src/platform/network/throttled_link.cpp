#include "platform/network/throttled_link.h"

#include <utility>

namespace velkor {

std::optional<LinkEvent> ThrottledLink::Poll(double now) {
    while (auto event = _link->Poll(now)) Delay(_incoming, std::move(*event), now);
    if (_incoming.empty() || _incoming.front().due > now) return std::nullopt;
    LinkEvent event = std::move(_incoming.front().event);
    _incoming.pop_front();
    return event;
}

void ThrottledLink::Flush(double now) {
    for (LinkEvent& event : std::exchange(_sentThisFrame, {})) Delay(_outgoing, std::move(event), now);
    SendDue(now);
    _link->Flush(now);
}

void ThrottledLink::Send(int connectionId, Channel channel, ByteView frame) {
    _sentThisFrame.push_back({.kind = LinkEvent::Kind::Received,
                              .connectionId = connectionId,
                              .channel = channel,
                              .frame = Bytes(frame.begin(), frame.end())});
}

void ThrottledLink::Disconnect(int connectionId) {
    for (LinkEvent& event : std::exchange(_sentThisFrame, {})) Delay(_outgoing, std::move(event), 0.0);
    SendDue(std::numeric_limits<double>::infinity());
    std::erase_if(_incoming,
                  [](const Delayed& held) { return held.event.kind == LinkEvent::Kind::Received; });
    _link->Disconnect(connectionId);
}

void ThrottledLink::Delay(std::deque<Delayed>& queue, LinkEvent event, double now) {
    double due = now + _settings.roundTrip / 2;
    if (event.kind == LinkEvent::Kind::Received && _random.Value() < _settings.packetLoss) {
        if (event.channel == Channel::Unreliable) return;
        due += _settings.resendDelay;
    }
    queue.push_back({due, std::move(event)});
}

void ThrottledLink::SendDue(double now) {
    for (; !_outgoing.empty() && _outgoing.front().due <= now; _outgoing.pop_front()) {
        const LinkEvent& event = _outgoing.front().event;
        _link->Send(event.connectionId, event.channel, event.frame);
    }
}

}  // namespace velkor
