/*
 * Sends numbered one-byte frames through a `ThrottledLink` wrapped around an echoing link, on a
 * simulated clock. Each frame passes the line twice, out and back, and is sorted by channel on
 * arrival. The reliable list must match what was sent, while the unreliable one must show gaps,
 * doubles and frames out of order.
 */
#include "platform/network/throttled_link.h"

#include <deque>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velkor {
namespace {

/// A link whose peer sends every frame straight back.
class EchoLink final : public ILink {
public:
    std::optional<LinkEvent> Poll(double) override {
        if (_echoes.empty()) return std::nullopt;
        // The echo moves into a member before it is popped, so the view returned is taken from
        // storage that lasts until the next `Poll`.
        _polled = std::move(_echoes.front());
        _echoes.pop_front();
        return _polled.View();
    }
    void Flush(double) override {}
    void Send(int connectionId, Channel channel, ByteView frame) override {
        // The bytes are copied because `frame` is only a view of the caller's buffer.
        _echoes.push_back(
            {.event = {.kind = LinkEvent::Kind::Received, .connectionId = connectionId, .channel = channel},
             .frame = Bytes(frame.begin(), frame.end())});
    }
    void Disconnect(int) override {}
    std::vector<int> ConnectionIds() const override { return {FirstConnectionId}; }
    bool IsConnected(int) const override { return true; }
    int Port() const override { return 0; }

private:
    std::deque<HeldLinkEvent> _echoes;
    HeldLinkEvent _polled;
};

TEST(ThrottledLinkTest, ReliableFramesComeWholeAndInOrderWhileTheLineLosesHoldsBackAndDoublesUnreliableOnes) {
    const LineConditions line{
        .latency = 0.05, .jitter = 0.04, .loss = 0.3f, .reordering = 0.3f, .duplication = 0.3f};
    ThrottledLink link(std::make_unique<EchoLink>(), line, 0.2, 7);
    constexpr int Frames = 200;
    std::vector<std::uint8_t> reliable;
    std::vector<std::uint8_t> unreliable;
    double earliest = 1.0;
    constexpr double Step = 0.01;  // s, and one frame each way in each step
    // Sending ends after 200 steps, or 2 s; the other 800 give late frames 8 s to arrive.
    for (int step = 0; step < 1000; ++step) {
        const double now = step * Step;
        if (step < Frames) {
            // The step number is the whole body, and 200 frames fit one byte without repeating.
            const Bytes body{static_cast<std::uint8_t>(step)};
            link.Send(FirstConnectionId, Channel::Reliable, body);
            link.Send(FirstConnectionId, Channel::Unreliable, body);
        }
        link.Flush(now);
        while (const auto event = link.Poll(now)) {
            auto& arrived = event->channel == Channel::Reliable ? reliable : unreliable;
            // The body gives the sending time: frame 3 left at 0.03 s, so arriving at 0.07 s makes
            // a trip of 0.04 s.
            if (event->channel == Channel::Reliable)
                earliest = std::min(earliest, now - event->frame[0] * Step);
            arrived.push_back(event->frame[0]);
        }
    }

    ASSERT_EQ(reliable.size(), static_cast<size_t>(Frames));
    for (int frame = 0; frame < Frames; ++frame) EXPECT_EQ(reliable[frame], frame);
    // The shortest trip is 2 * (0.05 - 0.04) = 0.02 s, with a little room for rounding.
    EXPECT_GE(earliest, 2 * (line.latency - line.jitter) - 1e-9) << "there and back";

    std::vector<int> copies(Frames);
    for (const std::uint8_t frame : unreliable) ++copies[frame];
    EXPECT_GT(std::ranges::count(copies, 0), 0) << "lost";
    EXPECT_GT(std::ranges::count(copies, 2), 0) << "doubled";
    EXPECT_FALSE(std::ranges::is_sorted(unreliable)) << "overtaken";
}

}  // namespace
}  // namespace velkor
