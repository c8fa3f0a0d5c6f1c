#pragma once

#include <optional>

#include "engine/core/bytes.h"

namespace velkor {

/// The unit of the KCP protocol: a 24-byte little-endian header and its data. A packet holds one or more.
struct KcpSegment {
    enum class Command : std::uint8_t { Push = 81, Ack = 82, WindowProbe = 83, WindowAnswer = 84 };

    static constexpr std::size_t HeaderBytes = 24;

    std::uint32_t conversation = 0;
    Command command = Command::Push;
    std::uint8_t fragmentsLeft = 0;  ///< of the same message, after this one
    std::uint16_t window = 0;        ///< segments that the sender still has room for
    std::uint32_t timestamp = 0;     ///< ms; an acknowledgement echoes its segment's
    std::uint32_t sequence = 0;
    std::uint32_t unacknowledged = 0;  ///< the sender has every segment before this one
    ByteView data;

    void AppendTo(Bytes& packet) const;

    /// Takes the first segment off the packet. Nothing when it is cut short or its command is unknown.
    static std::optional<KcpSegment> TakeFrom(ByteView& packet);
};

}  // namespace velkor
