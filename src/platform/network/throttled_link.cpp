/*
 * Holds events and frames in two queues sorted by due time, one for each direction. Outgoing
 * frames gather in `_sentThisFrame` until `Flush`, which knows the time, gives them their due
 * times and passes on those that are due. `Poll` takes in everything that the wrapped link has,
 * then gives out one due event per call, so callers repeat it until it gives nothing.
 */
#include "platform/network/throttled_link.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace velkor {

std::optional<LinkEvent> ThrottledLink::Poll(double now) {
    while (auto event = _link->Poll(now)) Delay(_incoming, HeldLinkEvent::Copy(*event), now);
    auto& due = _incoming.byDue;
    if (due.empty() || due.begin()->first > now) return std::nullopt;
    // Moved out before the erase, since the view returned points into `_polled`.
    _polled = std::move(due.begin()->second);
    due.erase(due.begin());
    return _polled.View();
}

void ThrottledLink::Flush(double now) {
    // Frames get their due times before `SendDue` runs, so one with no delay still leaves in this
    // flush.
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
    // The time given here hardly matters, as everything is sent at once below; reliable frames
    // still line up behind `lastReliableDue`.
    for (HeldLinkEvent& held : std::exchange(_sentThisFrame, {})) Delay(_outgoing, std::move(held), 0.0);
    SendDue(std::numeric_limits<double>::infinity());
    // Frames not yet polled are dropped, but connections and their ends stay to be polled.
    std::erase_if(_incoming.byDue,
                  [](const auto& delayed) { return delayed.second.event.kind == LinkEvent::Kind::Received; });
    _link->Disconnect(connectionId);
}

void ThrottledLink::Delay(Queue& queue, HeldLinkEvent held, double now) {
    // Connections and their ends are the library's own traffic, which the line only slows.
    const bool isFrame = held.event.kind == LinkEvent::Kind::Received;
    const bool isReliable = !isFrame || held.event.channel != Channel::Unreliable;
    const bool isLost = isFrame && _line.Drops(_random);
    if (!isReliable) {
        if (isLost) return;
        // Each copy draws its own delay, so either may come first.
        if (_line.Duplicates(_random)) queue.byDue.emplace(now + _line.Delay(_random), held);
        queue.byDue.emplace(now + _line.Delay(_random), std::move(held));
        return;
    }
    double due = now + _line.Delay(_random) + (isLost ? _resendDelay : 0.0);
    // Keeps reliable traffic in order. With a resend delay of 0.2, a frame lost at 10.00 with a
    // delay of 0.05 is due at 10.25; the next, sent at 10.01 and due at 10.06, is put off to 10.25
    // too, and the multimap keeps equal keys in the order of insertion.
    due = std::max(due, queue.lastReliableDue);
    queue.lastReliableDue = due;
    queue.byDue.emplace(due, std::move(held));  // after those due at the same time
}

void ThrottledLink::SendDue(double now) {
    auto& due = _outgoing.byDue;
    for (; !due.empty() && due.begin()->first <= now; due.erase(due.begin())) {
        const HeldLinkEvent& held = due.begin()->second;
        _link->Send(held.event.connectionId, held.event.channel, held.frame);
    }
}

}  // namespace velkor
