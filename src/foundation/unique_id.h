#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "engine/core/date_time.h"
#include "engine/core/text.h"

namespace velkor {

/// The game's one identifier: an RFC 4122 UUID. Its bytes, its text and its order all agree.
class UniqueId {
public:
    static constexpr size_t Size = 16;
    using Bytes = std::array<uint8_t, Size>;

    static const UniqueId Empty;
    static const UniqueId NamespaceDNS;
    static const UniqueId NamespaceURL;
    static const UniqueId NamespaceOID;
    static const UniqueId NamespaceX500;

    constexpr UniqueId() = default;
    constexpr explicit UniqueId(const Bytes& bytes) : _bytes(bytes) {}

    /// Takes 32 hex digits, dashed or not, and ignores what precedes and follows them. Throws `FormatError`,
    /// so a mistyped constant does not compile.
    constexpr explicit UniqueId(std::string_view text) {
        if (const char* failure = Read(text)) throw FormatError(failure);
    }

    static constexpr UniqueId Parse(std::string_view text) { return UniqueId(text); }
    static constexpr std::optional<UniqueId> TryParse(std::string_view text) {
        UniqueId id;
        return id.Read(text) ? std::nullopt : std::optional(id);
    }

    /// Takes the first 16 bytes. Throws `std::invalid_argument` when there are fewer.
    static UniqueId FromBytes(std::span<const uint8_t> bytes);

    /// Version 4: random.
    static UniqueId Generate();
    /// Version 1, stamped with `at` from the caller's clock, which may be a virtual one. Under
    /// `SequentialComparer`, ids of a later moment follow those of an earlier one, and ids of one moment
    /// follow one another in the order they were made.
    static UniqueId GenerateSequential(DateTime at);
    /// Version 5: always the same for the same arguments.
    static UniqueId GenerateName(UniqueId namespaceId, std::string_view name);

    /// Orders version 1 ids by their time, then their clock sequence.
    struct SequentialComparer {
        /// Throws `FormatError` for an id of another version.
        static std::strong_ordering Compare(UniqueId x, UniqueId y);
    };

    constexpr bool IsEmpty() const { return *this == UniqueId(); }

    /// 0 unless the id has the RFC 4122 variant.
    constexpr int Version() const { return (_bytes[8] & 0xC0) == 0x80 ? _bytes[6] >> 4 : 0; }
    UniqueId WithVersion(int version) const;

    std::string ToString() const;
    /// The same text in place, which allocates nothing.
    using Text = std::array<char, 2 * Size + 4>;
    Text ToText() const;
    constexpr const Bytes& ToByteArray() const { return _bytes; }
    /// Writes the bytes at the offset and returns their count. Throws `std::invalid_argument`.
    size_t GetBytes(std::span<uint8_t> data, size_t offset = 0) const;

    constexpr int32_t GetHashCode() const {
        // The second word's low half is sign-extended over its high half; seeds depend on that.
        const uint32_t second = Word(4) | static_cast<uint32_t>(static_cast<int16_t>(Word(4)));
        return static_cast<int32_t>(Word(0) ^ second ^ Word(8) ^ Word(12));
    }

    constexpr auto operator<=>(const UniqueId&) const = default;

private:
    static constexpr int HexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    }

    static constexpr bool FollowsDash(size_t byte) {
        return byte == 4 || byte == 6 || byte == 8 || byte == 10;
    }

    /// Returns what is wrong with the text, or null.
    constexpr const char* Read(std::string_view text) {
        while (!text.empty() && HexValue(text.front()) < 0) text.remove_prefix(1);
        if (text.size() < 2 * Size) return "Unrecognized format";
        const bool dashed =
            text.size() >= 36 && text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-';
        for (size_t byte = 0, at = 0; byte < Size; ++byte, at += 2) {
            if (dashed && FollowsDash(byte)) ++at;
            const int high = HexValue(text[at]);
            const int low = HexValue(text[at + 1]);
            if (high < 0 || low < 0) return "Not a hex character";
            _bytes[byte] = static_cast<uint8_t>(high << 4 | low);
        }
        return nullptr;
    }

    constexpr uint32_t Word(size_t at) const {
        return uint32_t{_bytes[at]} << 24 | _bytes[at + 1] << 16 | _bytes[at + 2] << 8 | _bytes[at + 3];
    }

    Bytes _bytes{};
};

inline constexpr UniqueId UniqueId::Empty{};
inline constexpr UniqueId UniqueId::NamespaceDNS{"6ba7b810-9dad-11d1-80b4-00c04fd430c8"};
inline constexpr UniqueId UniqueId::NamespaceURL{"6ba7b811-9dad-11d1-80b4-00c04fd430c8"};
inline constexpr UniqueId UniqueId::NamespaceOID{"6ba7b812-9dad-11d1-80b4-00c04fd430c8"};
inline constexpr UniqueId UniqueId::NamespaceX500{"6ba7b814-9dad-11d1-80b4-00c04fd430c8"};

class Json;
template <class T>
struct JsonConverter;

template <>
struct JsonConverter<UniqueId> {
    static void Read(const Json& json, UniqueId& id);
    static Json Write(const UniqueId& id);
    static void Append(std::string& text, const UniqueId& id);
};

/// Something that an id names.
class IUniquelyIdentified {
public:
    virtual ~IUniquelyIdentified() = default;
    virtual UniqueId GetUniqueId() const = 0;
};

/// Something that is given its id after it is made.
class IUniquelyIdentifiable : public IUniquelyIdentified {
public:
    virtual void SetUniqueId(UniqueId id) = 0;
};

}  // namespace velkor

template <>
struct std::hash<velkor::UniqueId> {
    size_t operator()(const velkor::UniqueId& id) const { return static_cast<uint32_t>(id.GetHashCode()); }
};

template <>
struct fmt::formatter<velkor::UniqueId> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(const velkor::UniqueId& id, format_context& context) const {
        return velkor::Text::CopyTo(id.ToString(), context.out());
    }
};
