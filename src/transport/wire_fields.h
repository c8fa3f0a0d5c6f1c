#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/ordered_map.h"
#include "engine/math/vector.h"
#include "transport/message_base.h"
#include "transport/unique_id_net_extensions.h"

// A record names its fields once, in wire order, for both writing and reading:
//
//     void Wire(auto& field) { field(trackId); field(serverTime); }
//
// The type of each field chooses its encoding. A list and a map carry an int32 count before their items. A
// record that must check what it has read adds `void WireRead()`, which throws `std::invalid_argument` for a
// record that makes no sense; the reader turns that into a `WireError`.

namespace velkor {

/// Specialise for a type with an encoding of its own, with `static void Write(INetworkWriter&, const T&)`,
/// `static void Read(INetworkReader&, T&)` and `static constexpr std::size_t LeastBytes`.
template <class T>
struct WireCodec;

template <class T>
void WriteWire(INetworkWriter& writer, const T& value) {
    WireCodec<T>::Write(writer, value);
}

/// Throws `WireError` when the bytes are short or make no sense.
template <class T>
void ReadWire(INetworkReader& reader, T& value) {
    WireCodec<T>::Read(reader, value);
}

namespace detail {

class WireWriter {
public:
    explicit WireWriter(INetworkWriter& writer) : _writer(writer) {}

    template <class T>
    void operator()(const T& value) {
        WireCodec<T>::Write(_writer, value);
    }

private:
    INetworkWriter& _writer;
};

class WireReader {
public:
    explicit WireReader(INetworkReader& reader) : _reader(reader) {}

    template <class T>
    void operator()(T& value) {
        WireCodec<T>::Read(_reader, value);
    }

private:
    INetworkReader& _reader;
};

template <class T>
constexpr std::size_t LeastWireBytes() {
    if constexpr (requires { WireCodec<T>::LeastBytes; }) {
        return WireCodec<T>::LeastBytes;
    } else {
        return 1;
    }
}

}  // namespace detail

template <class T>
concept WireRecord = requires(T& record, detail::WireReader& field) { record.Wire(field); };

template <WireRecord T>
struct WireCodec<T> {
    static void Write(INetworkWriter& writer, const T& record) {
        detail::WireWriter field(writer);
        const_cast<T&>(record).Wire(field);  // one table serves both ways; the writer only looks
    }
    static void Read(INetworkReader& reader, T& record) {
        detail::WireReader field(reader);
        record.Wire(field);
        if constexpr (requires { record.WireRead(); }) {
            try {
                record.WireRead();
            } catch (const std::invalid_argument& error) {
                throw WireError(error.what());
            }
        }
    }
};

/// Numbers and flags, as `INetworkWriter` writes them.
template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, char>)
struct WireCodec<T> {
    static constexpr std::size_t LeastBytes = sizeof(T);

    static void Write(INetworkWriter& writer, T value) { writer.Write(value); }
    static void Read(INetworkReader& reader, T& value) {
        if constexpr (std::same_as<T, bool>) {
            value = reader.ReadBoolean();
        } else if constexpr (std::same_as<T, float>) {
            value = reader.ReadSingle();
        } else if constexpr (std::same_as<T, double>) {
            value = reader.ReadDouble();
        } else if constexpr (std::same_as<T, std::uint8_t>) {
            value = reader.ReadByte();
        } else if constexpr (std::same_as<T, std::int16_t>) {
            value = reader.ReadInt16();
        } else if constexpr (std::same_as<T, std::uint16_t>) {
            value = reader.ReadUInt16();
        } else if constexpr (std::same_as<T, std::int32_t>) {
            value = reader.ReadInt32();
        } else if constexpr (std::same_as<T, std::uint32_t>) {
            value = reader.ReadUInt32();
        } else if constexpr (std::same_as<T, std::int64_t>) {
            value = reader.ReadInt64();
        } else {
            static_assert(std::same_as<T, std::uint64_t>, "a number that the wire has no encoding for");
            value = reader.ReadUInt64();
        }
    }
};

/// An enumeration goes as an int32; one that names no member is refused.
template <NamedEnum E>
struct WireCodec<E> {
    static constexpr std::size_t LeastBytes = sizeof(std::int32_t);

    static void Write(INetworkWriter& writer, E value) { writer.Write(static_cast<std::int32_t>(value)); }
    static void Read(INetworkReader& reader, E& value) {
        const auto read = EnumFromInteger<E>(reader.ReadInt32());
        if (!read) throw WireError("An unknown value of an enumeration");
        value = *read;
    }
};

/// A missing string reads as an empty one.
template <>
struct WireCodec<std::string> {
    static void Write(INetworkWriter& writer, const std::string& text) { writer.Write(text); }
    static void Read(INetworkReader& reader, std::string& text) { text = reader.ReadString().value_or(""); }
};

template <>
struct WireCodec<std::optional<std::string>> {
    static void Write(INetworkWriter& writer, const std::optional<std::string>& text) { writer.Write(text); }
    static void Read(INetworkReader& reader, std::optional<std::string>& text) { text = reader.ReadString(); }
};

/// A flag, and the value when it is set.
template <class T>
    requires(!std::same_as<T, std::string>)
struct WireCodec<std::optional<T>> {
    static void Write(INetworkWriter& writer, const std::optional<T>& value) {
        writer.Write(value.has_value());
        if (value) WireCodec<T>::Write(writer, *value);
    }
    static void Read(INetworkReader& reader, std::optional<T>& value) {
        if (!reader.ReadBoolean()) {
            value.reset();
            return;
        }
        if (!value) value.emplace();
        WireCodec<T>::Read(reader, *value);
    }
};

template <>
struct WireCodec<Vector3> {
    static constexpr std::size_t LeastBytes = 3 * sizeof(float);

    static void Write(INetworkWriter& writer, const Vector3& value) { writer.Write(value); }
    static void Read(INetworkReader& reader, Vector3& value) { value = reader.ReadVector3(); }
};

template <>
struct WireCodec<UniqueId> {
    static constexpr std::size_t LeastBytes = UniqueId::Size;

    static void Write(INetworkWriter& writer, const UniqueId& id) {
        UniqueIdNetExtensions::Write(writer, id);
    }
    static void Read(INetworkReader& reader, UniqueId& id) {
        id = UniqueIdNetExtensions::ReadUniqueId(reader);
    }
};

/// Reading keeps the list's capacity. Records are read into new items, so that nothing of an old one that
/// the wire does not carry stays behind.
template <class T>
struct WireCodec<std::vector<T>> {
    static void Write(INetworkWriter& writer, const std::vector<T>& items) {
        writer.Write(static_cast<std::int32_t>(items.size()));
        for (const T& item : items) WireCodec<T>::Write(writer, item);
    }
    static void Read(INetworkReader& reader, std::vector<T>& items) {
        const std::size_t count = reader.ReadCount(detail::LeastWireBytes<T>());
        if constexpr (WireRecord<T>) {
            items.clear();
            for (std::size_t i = 0; i < count; ++i) WireCodec<T>::Read(reader, items.emplace_back());
        } else {
            items.resize(count);
            for (T& item : items) WireCodec<T>::Read(reader, item);
        }
    }
};

/// A key that comes twice is refused.
template <class Key, class Value>
struct WireCodec<OrderedMap<Key, Value>> {
    static void Write(INetworkWriter& writer, const OrderedMap<Key, Value>& map) {
        writer.Write(static_cast<std::int32_t>(map.size()));
        for (const auto& [key, value] : map) {
            WireCodec<Key>::Write(writer, key);
            WireCodec<Value>::Write(writer, value);
        }
    }
    static void Read(INetworkReader& reader, OrderedMap<Key, Value>& map) {
        map.clear();
        for (size_t left = reader.ReadCount(detail::LeastWireBytes<Key>() + detail::LeastWireBytes<Value>());
             left > 0; --left) {
            Key key{};
            Value value{};
            WireCodec<Key>::Read(reader, key);
            WireCodec<Value>::Read(reader, value);
            if (!map.emplace(std::move(key), std::move(value)).second) throw WireError("A key comes twice");
        }
    }
};

/// The record that it points to, which reading fills in place, or makes when there is none.
template <class T>
struct WireCodec<std::shared_ptr<T>> {
    static void Write(INetworkWriter& writer, const std::shared_ptr<T>& pointer) {
        WireCodec<T>::Write(writer, *pointer);
    }
    static void Read(INetworkReader& reader, std::shared_ptr<T>& pointer) {
        if (!pointer) pointer = std::make_shared<T>();
        WireCodec<T>::Read(reader, *pointer);
    }
};

/// A message body whose fields are its `Wire` table.
template <class Self>
class WireMessage : public IMessageBase {
public:
    void Serialize(INetworkWriter& writer) const final { WriteWire(writer, static_cast<const Self&>(*this)); }
    void Deserialize(INetworkReader& reader) final { ReadWire(reader, static_cast<Self&>(*this)); }
};

}  // namespace velkor
