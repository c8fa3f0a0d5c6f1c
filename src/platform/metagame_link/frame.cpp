/*
 * Writes frames as bytes and cuts them out of a stream again. On the wire come a big-endian length
 * of four bytes, the kind, the id in four bytes, the route's length in one, the route, and the
 * body, which takes the rest. The length does not count its own four bytes. Both directions
 * enforce the size limit, and a stream that breaks the format throws.
 */
#include "platform/metagame_link/frame.h"

#include <array>
#include <utility>

#include "platform/network/datagram_socket.h"

namespace velkor::mirabo {
namespace {

constexpr size_t LengthBytes = 4;
constexpr size_t KindAt = 0;
constexpr size_t IdAt = 1;
constexpr size_t RouteLengthAt = 5;
constexpr size_t HeaderBytes = 6;
constexpr size_t KeptCapacity = 64 << 10;

/// Big-endian, at `at`.
void PutWord(char* at, uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8) *at++ = static_cast<char>(word >> shift);
}

uint32_t ReadWord(std::string_view bytes) {
    uint32_t word = 0;
    // The cast keeps a byte of 0x80 or more from being sign-extended over the bytes before it: 00
    // 00 01 F4 gives 500.
    for (const char byte : bytes.substr(0, sizeof word)) word = word << 8 | static_cast<uint8_t>(byte);
    return word;
}

void Decode(std::string_view bytes, Frame& frame) {
    const auto kind = static_cast<Frame::Kind>(bytes[KindAt]);
    if (kind < Frame::Kind::Handshake || kind > Frame::Kind::Kick) throw SocketError("A frame of no kind");

    const size_t routeBytes = static_cast<uint8_t>(bytes[RouteLengthAt]);
    const std::string_view rest = bytes.substr(HeaderBytes);
    if (routeBytes > rest.size()) throw SocketError("A route that is longer than its frame");
    frame.kind = kind;
    frame.id = ReadWord(bytes.substr(IdAt));
    frame.route.assign(rest.substr(0, routeBytes));
    frame.body.assign(rest.substr(routeBytes));
}

}  // namespace

bool Frame::Fits() const {
    return Fits(route, body);
}

bool Frame::Fits(std::string_view route, std::string_view body) {
    return route.size() <= MaxRouteBytes && HeaderBytes + route.size() + body.size() <= MaxBytes;
}

std::string Frame::Encode() const {
    std::string bytes;
    EncodeTo(bytes);
    return bytes;
}

void Frame::EncodeTo(std::string& bytes) const {
    EncodeTo(bytes, kind, id, route, body);
}

void Frame::EncodeTo(std::string& bytes, Kind kind, uint32_t id, std::string_view route,
                     std::string_view body) {
    if (route.size() > MaxRouteBytes || HeaderBytes + route.size() + body.size() > MaxBytes)
        throw std::length_error("The message is too large for a frame");
    // The header in one piece rather than byte by byte: every reply of a poll is written through here.
    std::array<char, LengthBytes + HeaderBytes> header;
    // For a route of 3 bytes and a body of 5 this writes 14, and the frame takes 18 bytes in all.
    PutWord(header.data(), static_cast<uint32_t>(HeaderBytes + route.size() + body.size()));
    header[LengthBytes + KindAt] = static_cast<char>(kind);
    PutWord(header.data() + LengthBytes + IdAt, id);
    header[LengthBytes + RouteLengthAt] = static_cast<char>(route.size());
    bytes.append(header.data(), header.size());
    bytes.append(route);
    bytes.append(body);
}

void FrameReader::Append(std::string_view bytes) {
    // Read frames are dropped here rather than in `Next`, so that many small frames from one read
    // cost a single move of the remaining bytes.
    _bytes.erase(0, std::exchange(_consumed, 0));
    // A large frame once read must not hold its memory for the rest of the connection.
    if (_bytes.empty() && _bytes.capacity() > KeptCapacity) std::string().swap(_bytes);
    _bytes += bytes;
}

std::optional<Frame> FrameReader::Next() {
    Frame frame;
    if (!Next(frame)) return std::nullopt;
    return frame;
}

bool FrameReader::Next(Frame& frame) {
    const std::string_view waiting = std::string_view(_bytes).substr(_consumed);
    if (waiting.size() < LengthBytes) return false;

    const size_t length = ReadWord(waiting);
    // Checked before the rest has arrived, so that a bad length fails at once instead of making us
    // gather bytes for it.
    if (length < HeaderBytes || length > Frame::MaxBytes) throw SocketError("A frame of a bad length");
    if (waiting.size() < LengthBytes + length) return false;

    Decode(waiting.substr(LengthBytes, length), frame);
    _consumed += LengthBytes + length;
    return true;
}

}  // namespace velkor::mirabo
