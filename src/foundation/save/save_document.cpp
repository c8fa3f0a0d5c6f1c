/*
 * Writes a tree of save values to bytes and reads it back. The bytes start with the version and
 * the root object's members; each value below the root follows a code for its type. `SaveWriter`
 * and `SaveReader` recurse through the values' `WriteBinary` and `ReadBinary`, passing one
 * `KeyStore` through the whole tree. Both directions must meet the keys in the same order, because
 * a repeated key is stored as an index into the keys met so far.
 */
#include "foundation/save/save_document.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/text.h"

namespace velkor {

static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie in memory");

/// The distinct keys of one document, in the order they first occur. Later uses are written "$INDEX".
class KeyStore {
public:
    std::string Add(const std::string& key) {
        if (ReferenceIn(key)) throw FormatError("The key " + key + " would read as a reference");
        const auto found = std::ranges::find(_keys, key);
        // The keys "hp", "mp", "hp" are written as "hp", "mp", "$0".
        if (found != _keys.end()) return "$" + std::to_string(found - _keys.begin());
        return _keys.emplace_back(key);
    }

    std::string Get(std::string_view text) {
        if (const auto index = ReferenceIn(text)) {
            if (*index < 0 || *index >= std::ssize(_keys)) throw FormatError("Bad key reference in a save");
            return _keys[static_cast<size_t>(*index)];
        }
        // A new key takes the same index that the writer gave it. Adding a known one again would
        // shift the indexes of later keys.
        if (std::ranges::find(_keys, text) == _keys.end()) _keys.emplace_back(text);
        return std::string(text);
    }

private:
    static std::optional<int> ReferenceIn(std::string_view text) {
        const auto index = text.starts_with('$') ? Text::Parse<int>(text.substr(1)) : std::nullopt;
        // "$-1" counts as a plain key; other negative numbers are references, which `Get` rejects.
        return index == -1 ? std::nullopt : index;
    }

    std::vector<std::string> _keys;
};

/// Little-endian numbers, and texts after their length in groups of seven bits, low group first.
class SaveWriter {
public:
    void Fixed(auto value) { _bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }

    void String(std::string_view text) {
        size_t length = text.size();
        // The high bit says that more bytes follow. A length of 300 becomes 0xAC, its low seven
        // bits with that bit set, and then 0x02.
        for (; length >= 0x80; length >>= 7) Fixed(static_cast<uint8_t>(length | 0x80));
        Fixed(static_cast<uint8_t>(length));
        _bytes += text;
    }

    void Value(const SaveValue& value, KeyStore& keys) {
        Fixed(value.GetSaveValueType());
        value.WriteBinary(*this, keys);
    }

    std::string Bytes() && { return std::move(_bytes); }

private:
    std::string _bytes;
};

// Reads from a view without copying it, so the bytes must outlive the reader and the views that
// `String` returns.
class SaveReader {
public:
    explicit SaveReader(std::string_view bytes) : _rest(bytes) {}

    template <class T>
    T Fixed() {
        T value;
        // The bytes may lie at any alignment, so they are copied instead of being read through a
        // cast pointer.
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    std::string_view String() {
        size_t length = 0;
        // Takes at most five bytes, with shifts from 0 to 28; if the fifth still announces
        // another, the length is rejected.
        for (int shift = 0; shift < 32; shift += 7) {
            const auto byte = Fixed<uint8_t>();
            length |= static_cast<size_t>(byte & 0x7F) << shift;
            if (byte < 0x80) return Take(length);
        }
        throw FormatError("Bad text length in a save");
    }

    std::unique_ptr<SaveValue> Value(KeyStore& keys) {
        auto value = SaveValue::Instantiate(Fixed<SaveValueType>());
        if (!value) throw FormatError("Unknown type of value in a save");
        // Damaged bytes could nest without end, and each level takes stack.
        if (++_depth > MaxDepth) throw FormatError("A save is nested too deeply");
        value->ReadBinary(*this, keys);
        --_depth;
        return value;
    }

private:
    // Counts the values that are open at once. `FromRawBytes` reads the root directly, so the root
    // is not counted.
    static constexpr int MaxDepth = 128;

    std::string_view Take(size_t count) {
        if (count > _rest.size()) throw FormatError("A save ends too soon");
        const std::string_view bytes = _rest.substr(0, count);
        _rest.remove_prefix(count);
        return bytes;
    }

    std::string_view _rest;
    int _depth = 0;
};

std::unique_ptr<SaveValue> SaveValue::Instantiate(SaveValueType type) {
    switch (type) {
        case SaveValueType::Object: return std::make_unique<SaveObject>();
        case SaveValueType::Array: return std::make_unique<SaveArray>();
        case SaveValueType::String: return std::make_unique<SaveString>();
        case SaveValueType::Number: return std::make_unique<SaveNumber>();
        case SaveValueType::Bool: return std::make_unique<SaveBool>();
        default: return nullptr;
    }
}

template <class T, SaveValueType Type>
void SavePrimitive<T, Type>::WriteBinary(SaveWriter& writer, KeyStore&) const {
    if constexpr (std::same_as<T, std::string>) {
        writer.String(value);
    } else {
        writer.Fixed(value);
    }
}

template <class T, SaveValueType Type>
void SavePrimitive<T, Type>::ReadBinary(SaveReader& reader, KeyStore&) {
    if constexpr (std::same_as<T, std::string>) {
        value = reader.String();
    } else if constexpr (std::same_as<T, bool>) {
        // Any byte but zero reads as true. Copying a byte such as 2 straight into a bool would be
        // undefined behaviour.
        value = reader.Fixed<uint8_t>() != 0;
    } else {
        value = reader.Fixed<T>();
    }
}

// The template's bodies are in this file and the header declares these instances extern, so a new
// primitive type needs a line in both.
template class SavePrimitive<bool, SaveValueType::Bool>;
template class SavePrimitive<double, SaveValueType::Number>;
template class SavePrimitive<std::string, SaveValueType::String>;

void SaveObject::WriteBinary(SaveWriter& writer, KeyStore& keys) const {
    writer.Fixed(static_cast<int32_t>(_items.size()));
    for (const auto& [key, value] : _items) {
        // The key enters the store before its value is written, so keys nested in the value get
        // higher indexes. `ReadBinary` keeps to the same order.
        writer.String(keys.Add(key));
        writer.Value(*value, keys);
    }
}

void SaveObject::ReadBinary(SaveReader& reader, KeyStore& keys) {
    for (auto count = reader.Fixed<uint32_t>(); count > 0; --count) {
        // Needs its own statement: an assignment evaluates its right side first, which would read
        // the value before the key.
        std::string key = keys.Get(reader.String());
        _items[std::move(key)] = reader.Value(keys);
    }
}

void SaveArray::WriteBinary(SaveWriter& writer, KeyStore& keys) const {
    writer.Fixed(static_cast<int32_t>(_items.size()));
    for (const auto& value : _items) writer.Value(*value, keys);
}

void SaveArray::ReadBinary(SaveReader& reader, KeyStore& keys) {
    // Nothing is reserved from the count, so an inflated one in damaged bytes runs into the
    // reader's end-of-data error before it can cause a huge allocation.
    for (auto count = reader.Fixed<uint32_t>(); count > 0; --count) _items.push_back(reader.Value(keys));
}

std::string SaveDocument::ToRawBytes() const {
    SaveWriter writer;
    KeyStore keys;
    writer.Fixed(version);
    root.WriteBinary(writer, keys);
    return std::move(writer).Bytes();
}

SaveDocument SaveDocument::FromRawBytes(std::string_view bytes) {
    SaveDocument document;
    if (bytes.empty()) return document;
    SaveReader reader(bytes);
    KeyStore keys;
    document.version = reader.Fixed<int32_t>();
    document.root.ReadBinary(reader, keys);
    return document;
}

}  // namespace velkor
