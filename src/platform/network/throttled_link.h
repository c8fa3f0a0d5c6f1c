#pragma once

#include <map>
#include <memory>

#include "engine/core/random.h"
#include "platform/network/line_conditions.h"
#include "platform/network/link.h"

namespace velkor {

/// Puts a bad line in front of a client's link, for its frames in either direction. The link's library
/// keeps its reliable frames whole and in order, so a reliable frame that the line loses comes a resend
/// later, with all that follows it; only unreliable ones are lost, held back or doubled.
class ThrottledLink final : public ILink {
public:
    /// `resendDelay` is the library's, in seconds.
    ThrottledLink(std::unique_ptr<ILink> link, const LineConditions& line, double resendDelay,
                  std::uint64_t seed)
        : _link(std::move(link)), _line(line), _resendDelay(resendDelay), _random(seed) {}

    std::optional<LinkEvent> Poll(double now) override;
    void Flush(double now) override;
    void Send(int connectionId, Channel channel, ByteView frame) override;
    void Disconnect(int connectionId) override;
    bool Admit(int connectionId) override { return _link->Admit(connectionId); }
    std::vector<int> ConnectionIds() const override { return _link->ConnectionIds(); }
    bool IsConnected(int connectionId) const override { return _link->IsConnected(connectionId); }
    int Port() const override { return _link->Port(); }

private:
    /// By the time that each is due; the reliable keep their order.
    struct Queue {
        std::multimap<double, HeldLinkEvent> byDue;
        double lastReliableDue = 0.0;
    };

    void Delay(Queue& queue, HeldLinkEvent held, double now);
    void SendDue(double now);

    std::unique_ptr<ILink> _link;
    LineConditions _line;
    double _resendDelay;
    Random _random;
    std::vector<HeldLinkEvent> _sentThisFrame;
    Queue _outgoing;
    Queue _incoming;
    HeldLinkEvent _polled;  ///< keeps the frame of the last event until the next `Poll`
};

}  // namespace velkor
