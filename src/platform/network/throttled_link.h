#pragma once

#include <deque>
#include <memory>

#include "engine/core/random.h"
#include "platform/network/link.h"

namespace velkor {

/// Makes a client's link slow and lossy on purpose.
class ThrottledLink final : public ILink {
public:
    struct Settings {
        double roundTrip = 0.0;    ///< s added, half in each direction
        float packetLoss = 0.0f;   ///< 0...1
        double resendDelay = 0.0;  ///< s that a lost reliable frame, and all behind it, come later
    };

    ThrottledLink(std::unique_ptr<ILink> link, Settings settings, std::uint64_t seed)
        : _link(std::move(link)), _settings(settings), _random(seed) {}

    std::optional<LinkEvent> Poll(double now) override;
    void Flush(double now) override;
    void Send(int connectionId, Channel channel, ByteView frame) override;
    void Disconnect(int connectionId) override;
    bool Admit(int connectionId) override { return _link->Admit(connectionId); }
    std::vector<int> ConnectionIds() const override { return _link->ConnectionIds(); }
    bool IsConnected(int connectionId) const override { return _link->IsConnected(connectionId); }
    int Port() const override { return _link->Port(); }

private:
    struct Delayed {
        double due = 0.0;
        HeldLinkEvent held;
    };

    void Delay(std::deque<Delayed>& queue, HeldLinkEvent held, double now);
    void SendDue(double now);

    std::unique_ptr<ILink> _link;
    Settings _settings;
    Random _random;
    std::vector<HeldLinkEvent> _sentThisFrame;
    std::deque<Delayed> _outgoing;
    std::deque<Delayed> _incoming;
    HeldLinkEvent _polled;  ///< keeps the frame of the last event until the next `Poll`
};

}  // namespace velkor
