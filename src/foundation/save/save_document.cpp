#include "foundation/save/save_document.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/text.h"

namespace velkor {
namespace {

static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie in memory");

/// The distinct keys of one document, in the order they first occur. Later uses are written "$INDEX".
class KeyStore {
public:
    std::string Add(const std::string& key) {
        if (ReferenceIn(key)) throw FormatError("The key " + key + " would read as a reference");
        const auto found = std::ranges::find(_keys, key);
        if (found != _keys.end()) return "$" + std::to_string(found - _keys.begin());
        return _keys.emplace_back(key);
    }

    std::string Get(std::string_view text) {
        if (const auto index = ReferenceIn(text)) {
            if (*index < 0 || *index >= std::ssize(_keys)) throw FormatError("Bad key reference in a save");
            return _keys[static_cast<size_t>(*index)];
        }
        if (std::ranges::find(_keys, text) == _keys.end()) _keys.emplace_back(text);
        return std::string(text);
    }

private:
    static std::optional<int> ReferenceIn(std::string_view text) {
        const auto index = text.starts_with('$') ? Text::Parse<int>(text.substr(1)) : std::nullopt;
        return index == -1 ? std::nullopt : index;
    }

    std::vector<std::string> _keys;
};

class Writer {
public:
    std::string Write(const SaveDocument& document) {
        Fixed(document.version);
        Object(document.root);
        return std::move(_bytes);
    }

private:
    void Fixed(auto value) { _bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }

    void String(std::string_view text) {
        size_t length = text.size();
        for (; length >= 0x80; length >>= 7) Fixed(static_cast<uint8_t>(length | 0x80));
        Fixed(static_cast<uint8_t>(length));
        _bytes += text;
    }

    void Object(const Json& object) {
        Fixed(static_cast<int32_t>(object.Size()));
        for (const auto& [key, value] : object.Members()) {
            String(_keys.Add(key));
            Value(value);
        }
    }

    void Array(const Json& array) {
        Fixed(static_cast<int32_t>(array.Size()));
        for (const Json& item : array.Items()) Value(item);
    }

    void Value(const Json& value) {
        switch (value.GetKind()) {
            case Json::Kind::Object: Fixed(SaveValueType::Object); return Object(value);
            case Json::Kind::Array: Fixed(SaveValueType::Array); return Array(value);
            case Json::Kind::String: Fixed(SaveValueType::String); return String(value.AsString());
            case Json::Kind::Integer:
            case Json::Kind::Real: Fixed(SaveValueType::Number); return Fixed(value.AsDouble());
            case Json::Kind::Bool: Fixed(SaveValueType::Bool); return Fixed(value.AsBool());
            case Json::Kind::Null: throw FormatError("A save cannot hold null");
        }
    }

    std::string _bytes;
    KeyStore _keys;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : _rest(bytes) {}

    SaveDocument Read() { return {Fixed<int32_t>(), Object(0)}; }

private:
    std::string_view Take(size_t count) {
        if (count > _rest.size()) throw FormatError("A save ends too soon");
        const std::string_view bytes = _rest.substr(0, count);
        _rest.remove_prefix(count);
        return bytes;
    }

    template <class T>
    T Fixed() {
        T value;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    std::string_view String() {
        size_t length = 0;
        for (int shift = 0; shift < 32; shift += 7) {
            const auto byte = Fixed<uint8_t>();
            length |= static_cast<size_t>(byte & 0x7F) << shift;
            if (byte < 0x80) return Take(length);
        }
        throw FormatError("Bad text length in a save");
    }

    Json Object(size_t depth) {
        Json object = Json::Object();
        for (auto count = Fixed<uint32_t>(); count > 0; --count) {
            const std::string key = _keys.Get(String());
            object[key] = Value(depth + 1);
        }
        return object;
    }

    Json Array(size_t depth) {
        Json array = Json::Array();
        for (auto count = Fixed<uint32_t>(); count > 0; --count) array.Append(Value(depth + 1));
        return array;
    }

    Json Value(size_t depth) {
        if (depth > Json::MaxDepth) throw FormatError("A save is nested too deeply");
        switch (Fixed<SaveValueType>()) {
            case SaveValueType::Object: return Object(depth);
            case SaveValueType::Array: return Array(depth);
            case SaveValueType::String: return String();
            case SaveValueType::Number: return Fixed<double>();
            case SaveValueType::Bool: return Fixed<uint8_t>() != 0;
            default: throw FormatError("Unknown type of value in a save");
        }
    }

    std::string_view _rest;
    KeyStore _keys;
};

}  // namespace

std::string SaveDocument::ToRawBytes() const {
    return Writer().Write(*this);
}

SaveDocument SaveDocument::FromRawBytes(std::string_view bytes) {
    return bytes.empty() ? SaveDocument() : Reader(bytes).Read();
}

}  // namespace velkor
