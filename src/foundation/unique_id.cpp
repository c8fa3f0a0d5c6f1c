#include "foundation/unique_id.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <stdexcept>

#include "engine/io/crypto.h"
#include "engine/io/json.h"

namespace velkor {
namespace {

/// Where a version 1 id keeps its timestamp, most significant byte first.
constexpr std::array<size_t, 8> TimestampBytes = {6, 7, 4, 5, 0, 1, 2, 3};
constexpr size_t ClockSequenceByte = 8;
constexpr size_t NodeByte = 10;

/// Makes the bytes of time-based ids. No two of them share a timestamp and a clock sequence.
class TimeGenerator {
public:
    TimeGenerator() {
        Crypto::FillRandom(_bytes);
        _bytes[NodeByte] |= 0x03;  // marks the node as made up, not a network card's
    }

    UniqueId::Bytes Next(DateTime now) {
        const std::scoped_lock lock(_mutex);
        // A moment no later than the last one's takes the next clock sequence, so that no two ids agree: a
        // virtual clock stands still between steps, and each world in the process has its own.
        if (now <= _time && ++_bytes[ClockSequenceByte + 1] == 0) ++_bytes[ClockSequenceByte];
        _time = now;

        const int64_t ticks = (now - DateTime(1582, 10, 15)).Ticks();
        for (size_t i = 0; i < TimestampBytes.size(); ++i) {
            _bytes[TimestampBytes[i]] = static_cast<uint8_t>(ticks >> (56 - 8 * i));
        }
        return _bytes;
    }

private:
    std::mutex _mutex;
    DateTime _time;
    UniqueId::Bytes _bytes{};
};

/// Digests a name-space id and a name in one buffer, which grows to fit the longest name and never shrinks.
class NameGenerator {
public:
    UniqueId::Bytes Next(const UniqueId::Bytes& namespaceBytes, std::string_view name) {
        const std::scoped_lock lock(_mutex);
        const size_t length = UniqueId::Size + name.size();
        if (_buffer.size() < length) _buffer.resize(std::bit_ceil(length));
        std::ranges::copy(name, std::ranges::copy(namespaceBytes, _buffer.begin()).out);
        UniqueId::Bytes bytes;
        std::copy_n(Crypto::Sha1(std::string_view(_buffer).substr(0, length)).begin(), UniqueId::Size,
                    bytes.begin());
        return bytes;
    }

private:
    std::mutex _mutex;
    std::string _buffer = std::string(256, '\0');
};

}  // namespace

UniqueId UniqueId::FromBytes(std::span<const uint8_t> bytes) {
    if (bytes.size() < Size) throw std::invalid_argument("Array length should be at least 16");
    UniqueId id;
    std::copy_n(bytes.begin(), Size, id._bytes.begin());
    return id;
}

UniqueId UniqueId::Generate() {
    UniqueId id;
    Crypto::FillRandom(id._bytes);
    return id.WithVersion(4);
}

UniqueId UniqueId::GenerateSequential(DateTime at) {
    static TimeGenerator generator;  // one for the process, as ids must be unique across its worlds
    return UniqueId(generator.Next(at)).WithVersion(1);
}

UniqueId UniqueId::GenerateName(UniqueId namespaceId, std::string_view name) {
    static NameGenerator generator;
    return UniqueId(generator.Next(namespaceId._bytes, name)).WithVersion(5);
}

std::strong_ordering UniqueId::SequentialComparer::Compare(UniqueId x, UniqueId y) {
    if (x.Version() != 1 || y.Version() != 1) throw FormatError("UniqueId's must be version 1");
    for (const size_t byte : TimestampBytes) {
        if (x._bytes[byte] != y._bytes[byte]) return x._bytes[byte] <=> y._bytes[byte];
    }
    return x.Word(ClockSequenceByte) >> 16 <=> y.Word(ClockSequenceByte) >> 16;
}

UniqueId UniqueId::WithVersion(int version) const {
    UniqueId id = *this;
    id._bytes[6] = static_cast<uint8_t>(version << 4 | (_bytes[6] & 0x0F));
    id._bytes[8] = (_bytes[8] & 0x3F) | 0x80;
    return id;
}

std::string UniqueId::ToString() const {
    const Text text = ToText();
    return {text.begin(), text.end()};
}

UniqueId::Text UniqueId::ToText() const {
    constexpr std::string_view Digits = "0123456789abcdef";
    // Filled in place: ids are written by the thousand into every stored record and reply.
    Text text;
    text.fill('-');
    size_t at = 0;
    for (size_t byte = 0; byte < Size; ++byte) {
        at += FollowsDash(byte);
        text[at++] = Digits[_bytes[byte] >> 4];
        text[at++] = Digits[_bytes[byte] & 0xF];
    }
    return text;
}

size_t UniqueId::GetBytes(std::span<uint8_t> data, size_t offset) const {
    if (offset > data.size() || data.size() - offset < Size) {
        throw std::invalid_argument("Array doesn't fit data");
    }
    std::ranges::copy(_bytes, data.subspan(offset).begin());
    return Size;
}

void JsonConverter<UniqueId>::Read(const Json& json, UniqueId& id) {
    try {
        id = UniqueId(json.AsString());
    } catch (const FormatError& error) {
        throw JsonError(error.what());
    }
}

Json JsonConverter<UniqueId>::Write(const UniqueId& id) {
    return id.ToString();
}

void JsonConverter<UniqueId>::Append(std::string& text, const UniqueId& id) {
    // Hex digits and dashes need no escaping.
    const UniqueId::Text digits = id.ToText();
    text += '"';
    text.append(digits.data(), digits.size());
    text += '"';
}

}  // namespace velkor
