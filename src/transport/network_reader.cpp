/*
 * Decodes typed values from a message body, in the order in which the writer put them there. Each
 * read ends in `ReadView`, which checks the bounds and moves forward, so the typed methods need no
 * checks of their own against the end of the data. Lengths and counts come from the sender and are
 * checked before anything is copied or allocated for them.
 */
#include "transport/network_reader.h"

#include <fmt/core.h>

#include "engine/core/little_endian.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace velkor {
namespace {

// The size of `T` alone decides how many bytes are consumed, so the type read must match the type
// written.
template <class T>
T ReadNumber(INetworkReader& reader) {
    return FromLittleEndian<T>(reader.ReadView(sizeof(T)));
}

}  // namespace

char16_t INetworkReader::ReadChar() {
    return ReadNumber<char16_t>(*this);
}

std::uint8_t INetworkReader::ReadByte() {
    return ReadNumber<std::uint8_t>(*this);
}

std::int8_t INetworkReader::ReadSByte() {
    return ReadNumber<std::int8_t>(*this);
}

std::int16_t INetworkReader::ReadInt16() {
    return ReadNumber<std::int16_t>(*this);
}

std::uint16_t INetworkReader::ReadUInt16() {
    return ReadNumber<std::uint16_t>(*this);
}

std::int32_t INetworkReader::ReadInt32() {
    return ReadNumber<std::int32_t>(*this);
}

std::uint32_t INetworkReader::ReadUInt32() {
    return ReadNumber<std::uint32_t>(*this);
}

std::int64_t INetworkReader::ReadInt64() {
    return ReadNumber<std::int64_t>(*this);
}

std::uint64_t INetworkReader::ReadUInt64() {
    return ReadNumber<std::uint64_t>(*this);
}

float INetworkReader::ReadSingle() {
    return ReadNumber<float>(*this);
}

double INetworkReader::ReadDouble() {
    return ReadNumber<double>(*this);
}

bool INetworkReader::ReadBoolean() {
    // Any byte other than 0 counts as true, though the writer sends only 0 or 1.
    return ReadByte() != 0;
}

Decimal INetworkReader::ReadDecimal() {
    // Braces guarantee evaluation from left to right, so the words are read in wire order. As
    // arguments in parentheses, the reads could happen in any order. The colors, vectors and
    // quaternion below rely on this too.
    return {ReadUInt32(), ReadUInt32(), ReadUInt32(), ReadUInt32()};
}

std::optional<std::string> INetworkReader::ReadString() {
    const std::size_t lengthWord = ReadUInt16();
    // Zero must be handled before the subtraction, which would wrap around. A word of 0 means no
    // string, 1 an empty one, and 6 a string of 5 bytes.
    if (lengthWord == 0) return std::nullopt;
    if (lengthWord - 1 > MaxWireStringBytes) throw WireError("A received string is too long");
    const ByteView bytes = ReadView(lengthWord - 1);
    return std::string(bytes.begin(), bytes.end());
}

Bytes INetworkReader::ReadBytes(std::size_t count) {
    const ByteView bytes = ReadView(count);
    return {bytes.begin(), bytes.end()};
}

std::optional<ByteView> INetworkReader::ReadViewAndSize() {
    // The same scheme as in `ReadString`, but with a 32-bit word and no limit besides the bytes
    // left. The view points into the message's own bytes.
    const std::size_t lengthWord = ReadUInt32();
    if (lengthWord == 0) return std::nullopt;
    return ReadView(lengthWord - 1);
}

std::optional<Bytes> INetworkReader::ReadBytesAndSize() {
    const auto bytes = ReadViewAndSize();
    if (!bytes) return std::nullopt;
    // Copies the bytes, so the result may outlive the message.
    return Bytes(bytes->begin(), bytes->end());
}

std::size_t INetworkReader::ReadCount(std::size_t leastBytesPerItem) {
    const std::int32_t count = ReadInt32();
    // With 20 bytes unread and at least 8 per item, a count of 2 passes (16), and 3 throws (24).
    // The sign is tested first, since a negative count would turn huge in the cast.
    if (count < 0 || static_cast<std::size_t>(count) * leastBytesPerItem > Unread().size()) {
        throw WireError(fmt::format("A count of {} does not fit the message", count));
    }
    return static_cast<std::size_t>(count);
}

Color32 INetworkReader::ReadColor32() {
    return {ReadByte(), ReadByte(), ReadByte(), ReadByte()};
}

Vector2 INetworkReader::ReadVector2() {
    return {ReadSingle(), ReadSingle()};
}

Vector3 INetworkReader::ReadVector3() {
    return {ReadSingle(), ReadSingle(), ReadSingle()};
}

Vector4 INetworkReader::ReadVector4() {
    return {ReadSingle(), ReadSingle(), ReadSingle(), ReadSingle()};
}

Color INetworkReader::ReadColor() {
    return {ReadSingle(), ReadSingle(), ReadSingle(), ReadSingle()};
}

Quaternion INetworkReader::ReadQuaternion() {
    return {ReadSingle(), ReadSingle(), ReadSingle(), ReadSingle()};
}

ByteView KcpNetworkReaderWrapper::ReadView(std::size_t count) {
    // Throws before anything moves, so a failed read leaves the position where it was.
    if (count > _unread.size()) {
        throw WireError(fmt::format("End of data: {} bytes wanted, {} left", count, _unread.size()));
    }
    const ByteView bytes = _unread.first(count);
    _unread = _unread.subspan(count);
    return bytes;
}

}  // namespace velkor
