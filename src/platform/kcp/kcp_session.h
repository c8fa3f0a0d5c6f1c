#pragma once

#include <functional>

#include "engine/core/buffer_pool.h"
#include "engine/core/ring_queue.h"
#include "platform/kcp/kcp_segment.h"

namespace velkor {

/// One side of a KCP conversation: whole messages, in order, over packets that may be lost, repeated or
/// reordered. It runs in the protocol's no-delay mode without a congestion window, and touches neither
/// socket nor clock. Times are milliseconds and may wrap.
class KcpSession {
public:
    static constexpr std::size_t Mtu = 1199;
    static constexpr std::size_t MaxSegmentData = Mtu - KcpSegment::HeaderBytes;
    static constexpr std::size_t MaxFragments = 127;
    static constexpr std::size_t MaxMessageBytes = MaxFragments * MaxSegmentData;
    static constexpr std::uint32_t UpdateInterval = 10;

    using Output = std::function<void(ByteView packet)>;

    /// `window` is the most segments in flight, in each direction.
    explicit KcpSession(std::uint16_t window) : _window(window) {}

    /// Queues a message of at most `MaxMessageBytes`.
    void Send(ByteView message);
    /// Takes in a packet, up to its first malformed segment; false when there is one.
    bool Input(ByteView packet, std::uint32_t now);
    /// The next whole message, valid until the next call.
    std::optional<ByteView> Receive();
    /// Emits the acknowledgements, the new segments that the window admits and the resends that are due,
    /// each packet filled in `packet`, a buffer of the caller's that keeps its capacity.
    void Flush(std::uint32_t now, Bytes& packet, const Output& output);

    /// A segment was sent too often in vain, or the peer's fragments make no message.
    bool IsDead() const { return _dead; }
    /// Segments held, in both directions.
    std::size_t Backlog() const {
        return _unsent.size() + _inFlight.size() + _early.size() + _inOrder.size();
    }

private:
    struct Fragment {
        std::uint8_t fragmentsLeft = 0;
        Bytes data;
    };

    struct Early {
        std::uint32_t sequence = 0;
        Fragment fragment;
    };

    struct InFlight {
        Fragment fragment;
        std::uint32_t sequence = 0;
        std::uint32_t timeout = 0;
        std::uint32_t resendAt = 0;
        int transmissions = 0;
        int skipped = 0;  ///< packets that acknowledged later segments since this one was sent
    };

    struct Acknowledgement {
        std::uint32_t sequence = 0;
        std::uint32_t timestamp = 0;
    };

    class Packer;

    void OnAck(const KcpSegment& ack, std::uint32_t now);
    void OnPush(const KcpSegment& push);
    void MeasureRoundTrip(std::int32_t roundTrip);
    void PromoteEarly();
    bool IsProbeDue(std::uint32_t now);
    void AdmitUnsent();
    bool ScheduleTransmission(InFlight& segment, std::uint32_t now);

    std::uint16_t _window;
    std::uint16_t _peerWindow = 128;  ///< the protocol's default, until the peer says otherwise
    bool _dead = false;

    /// The data of the fragments that are done, for those to come. A race's steady flow needs far fewer.
    BufferPool _buffers{256};
    RingQueue<Fragment> _unsent;
    RingQueue<InFlight> _inFlight;  ///< by sequence
    std::uint32_t _nextToSend = 0;

    /// Those that wait for a gap to close. They are few, and the latest comes first, so that the next to
    /// receive is at the back.
    std::vector<Early> _early;
    RingQueue<Fragment> _inOrder;
    std::uint32_t _nextToReceive = 0;
    Bytes _message;  ///< the last one received; kept for its capacity
    std::vector<Acknowledgement> _acknowledgements;

    std::int32_t _smoothedRoundTrip = 0;
    std::int32_t _roundTripDeviation = 0;
    std::uint32_t _resendTimeout = 200;

    bool _owesWindowAnswer = false;
    std::uint32_t _probeWait = 0;  ///< 0 while the peer's window is open
    std::uint32_t _probeAt = 0;
};

}  // namespace velkor
