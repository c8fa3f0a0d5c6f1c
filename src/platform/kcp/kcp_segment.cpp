/*
 * Writes and reads KCP segments in wire form; the two methods mirror each other, so the order and
 * width of the fields must change in both. A parsed segment's data stays a view into the packet,
 * to be copied by whoever keeps it longer.
 */
#include "platform/kcp/kcp_segment.h"

#include "engine/core/little_endian.h"

namespace velkor {

void KcpSegment::AppendTo(Bytes& packet) const {
    const auto put = [&](auto value) {
        const auto bytes = ToLittleEndian(value);
        packet.insert(packet.end(), bytes.begin(), bytes.end());
    };
    put(conversation);
    put(command);
    put(fragmentsLeft);
    put(window);
    put(timestamp);
    put(sequence);
    put(unacknowledged);
    put(static_cast<std::uint32_t>(data.size()));
    packet.insert(packet.end(), data.begin(), data.end());
}

std::optional<KcpSegment> KcpSegment::TakeFrom(ByteView& packet) {
    if (packet.size() < HeaderBytes) return std::nullopt;
    const auto take = [&]<class T>(T& value) {
        value = FromLittleEndian<T>(packet);
        packet = packet.subspan(sizeof(T));
    };
    KcpSegment segment;
    std::uint32_t length = 0;
    take(segment.conversation);
    take(segment.command);
    take(segment.fragmentsLeft);
    take(segment.window);
    take(segment.timestamp);
    take(segment.sequence);
    take(segment.unacknowledged);
    take(length);
    // The length comes from the peer: a 30-byte packet leaves 6 bytes after the header, so a
    // length of 7 is refused. By then the header is already taken off `packet`, and the caller
    // must stop parsing.
    if (length > packet.size() || segment.command < Command::Push ||
        segment.command > Command::WindowAnswer) {
        return std::nullopt;
    }
    segment.data = packet.first(length);
    packet = packet.subspan(length);
    return segment;
}

}  // namespace velkor
