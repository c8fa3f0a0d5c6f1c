/*
 * Encodes typed values as little-endian bytes for `INetworkReader` to read back. Each overload
 * ends in `Append`, which the concrete writer supplies. No type tags are written, so the overload
 * chosen decides the width on the wire, and both sides must agree on the order of the fields.
 */
#include "transport/network_writer.h"

#include <fmt/core.h>

#include "engine/core/little_endian.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace velkor {

void INetworkWriter::Write(char16_t value) {
    Append(ToLittleEndian(value));
}

void INetworkWriter::Write(std::uint8_t value) {
    Append(ToLittleEndian(value));
}

void INetworkWriter::Write(std::int8_t value) {
    Append(ToLittleEndian(value));
}

void INetworkWriter::Write(std::int16_t value) {
    Append(ToLittleEndian(value));
}

void INetworkWriter::Write(std::uint16_t value) {
    Append(ToLittleEndian(value));
}

void INetworkWriter::Write(std::int32_t value) {
    Append(ToLittleEndian(value));
}

void INetworkWriter::Write(std::uint32_t value) {
    Append(ToLittleEndian(value));
}

void INetworkWriter::Write(std::int64_t value) {
    Append(ToLittleEndian(value));
}

void INetworkWriter::Write(std::uint64_t value) {
    Append(ToLittleEndian(value));
}

void INetworkWriter::Write(float value) {
    Append(ToLittleEndian(value));
}

void INetworkWriter::Write(double value) {
    Append(ToLittleEndian(value));
}

void INetworkWriter::Write(bool value) {
    // Without the cast this overload would call itself forever.
    Write(static_cast<std::uint8_t>(value));
}

void INetworkWriter::Write(const Decimal& value) {
    // Sixteen bytes in all. This order is the wire format: `ReadDecimal` takes four words back in
    // sequence, so a change here must be matched there.
    for (const std::uint32_t word : {value.flags, value.high, value.low, value.middle}) Write(word);
}

// A length travels as one more than it is, which leaves 0 to say "none".
void INetworkWriter::Write(std::string_view text) {
    // Checked before anything is written, so a string that is too long leaves no partial output.
    if (text.size() > MaxWireStringBytes) {
        throw WireError(fmt::format("A string of {} bytes is too long to send", text.size()));
    }
    // "hello" is sent as the word 6 and then 5 bytes, and an empty string as the word 1 alone. The
    // cast picks the 16-bit overload that `ReadString` expects.
    Write(static_cast<std::uint16_t>(text.size() + 1));
    Append({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void INetworkWriter::Write(const std::optional<std::string>& text) {
    if (text) {
        Write(*text);
    } else {
        // The type matters: a plain 0 would pick the 32-bit overload and shift everything after it
        // by two bytes.
        Write(std::uint16_t{0});
    }
}

void INetworkWriter::WriteBytesAndSize(std::optional<ByteView> bytes) {
    // No bytes gives 0, an empty view 1, and 4 bytes give 5. The word has 32 bits here, unlike the
    // 16 of a string.
    Write(static_cast<std::uint32_t>(bytes ? bytes->size() + 1 : 0));
    if (bytes) Append(*bytes);
}

void INetworkWriter::Write(Color32 value) {
    // One byte per channel, four in all, whereas a `Color` takes four floats, or 16 bytes.
    Append(std::array{value.r, value.g, value.b, value.a});
}

void INetworkWriter::Write(const Vector2& value) {
    for (const float component : {value.x, value.y}) Write(component);
}

void INetworkWriter::Write(const Vector3& value) {
    for (const float component : {value.x, value.y, value.z}) Write(component);
}

void INetworkWriter::Write(const Vector4& value) {
    for (const float component : {value.x, value.y, value.z, value.w}) Write(component);
}

void INetworkWriter::Write(const Color& value) {
    for (const float component : {value.r, value.g, value.b, value.a}) Write(component);
}

void INetworkWriter::Write(const Quaternion& value) {
    for (const float component : {value.x, value.y, value.z, value.w}) Write(component);
}

void KcpNetworkWriterWrapper::Append(ByteView bytes) {
    // Adds at the end and leaves what was written before in place, so values lie in the order of
    // the calls.
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

}  // namespace velkor
