#pragma once

#include <array>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/io/json.h"

// The game's one mapping between records and JSON. A record names its fields once:
//
//     void Fields(auto& field) { field("laps", laps); field("track", track); }
//
// Keys without a field are ignored, and fields without a key keep their value. A null empties an
// optional, a pointer, a string or a container, and leaves anything else as it was.
//
// A record whose fields each stand behind a settable property of the same name in PascalCase says so with
// `static constexpr bool SettableProperties = true;`, and one where only some do lists their keys:
// `static constexpr std::array<std::string_view, 1> SettableProperties = {"sensitivity"};`. Reading then
// also fills such a field from its property's key ("Mass" as well as "mass"); where a text has both, the
// later one wins. Writing uses the field's key.

namespace velkor {

/// Specialise to map a type that has no field table, with
/// `static void Read(const Json&, T&)` and `static Json Write(const T&)`.
/// `Read` never sees null. A type that is written as a string can also be the key of a map.
template <class T>
struct JsonConverter;

/// Reads over an existing value. Throws `JsonError`, naming the path of the bad field.
template <class T>
void ReadJson(const Json& json, T& value) {
    if (!json.IsNull()) {
        JsonConverter<T>::Read(json, value);
    } else if constexpr (requires { value.clear(); }) {
        value.clear();
    } else if constexpr (requires { value.reset(); } || std::same_as<T, Json>) {
        value = T();
    }
}

template <class T>
T FromJson(const Json& json) {
    T value{};
    ReadJson(json, value);
    return value;
}

template <class T>
Json ToJson(const T& value) {
    return JsonConverter<T>::Write(value);
}

template <class T>
T FromJsonText(std::string_view text) {
    return FromJson<T>(Json::Parse(text));
}

// The work is done behind untyped pointers, so that a field costs its record one call and no more code.
namespace detail {

/// Appends the text that `ToJson(value).Dump()` gives. A converter may say how with
/// `static void Append(std::string&, const T&)`, which builds no `Json` on the way.
template <class T>
void AppendText(std::string& text, const T& value) {
    if constexpr (requires { JsonConverter<T>::Append(text, value); }) {
        JsonConverter<T>::Append(text, value);
    } else {
        ToJson(value).DumpTo(text);
    }
}

}  // namespace detail

template <class T>
std::string ToJsonText(const T& value) {
    std::string text;
    detail::AppendText(text, value);
    return text;
}

/// After what the text holds, so that one buffer can serve many values.
template <class T>
void AppendJsonText(std::string& text, const T& value) {
    detail::AppendText(text, value);
}

namespace detail {

using ReadFunction = void (*)(const Json&, void*);
using WriteFunction = Json (*)(const void*);
using AppendFunction = void (*)(std::string&, const void*);

template <class T>
void ReadErased(const Json& json, void* value) {
    ReadJson(json, *static_cast<T*>(value));
}

template <class T>
Json WriteErased(const void* value) {
    return JsonConverter<T>::Write(*static_cast<const T*>(value));
}

template <class T>
void AppendErased(std::string& text, const void* value) {
    AppendText(text, *static_cast<const T*>(value));
}

void AppendInteger(std::string& text, std::int64_t value);

void ReadAtKey(const Json& json, std::string_view key, void* value, ReadFunction read);
void ReadAtIndex(const Json& array, std::size_t index, void* value, ReadFunction read);
std::int64_t ReadInteger(const Json& json, std::int64_t lowest, std::int64_t highest);
/// The number that a string spells, else the value as it is.
Json NumberFromText(const Json& json);
std::string KeyText(const Json& key);
[[noreturn]] void ThrowUnknownName(const Json& name);
[[noreturn]] void ThrowWrongLength(std::size_t expected, std::size_t found);

/// The fields of a record that stand behind settable properties: all of them, or those with these keys.
struct SettableProperties {
    bool all = false;
    std::span<const std::string_view> keys;

    bool Has(std::string_view key) const;
};

template <class T>
constexpr SettableProperties SettablePropertiesOf() {
    if constexpr (!requires { T::SettableProperties; }) {
        return {};
    } else if constexpr (std::same_as<std::remove_cv_t<decltype(T::SettableProperties)>, bool>) {
        return {.all = T::SettableProperties};
    } else {
        return {.keys = T::SettableProperties};
    }
}

class FieldReader {
public:
    explicit FieldReader(const Json& object, SettableProperties properties = {});

    template <class T>
    void operator()(std::string_view key, T& value) {
        Read(key, &value, &ReadErased<T>);
    }

private:
    void Read(std::string_view key, void* value, ReadFunction read);

    const Json& _object;
    SettableProperties _properties;
};

class FieldWriter {
public:
    explicit FieldWriter(Json& object) : _object(object) {}

    template <class T>
    void operator()(std::string_view key, const T& value) {
        Write(key, &value, &WriteErased<T>);
    }

private:
    void Write(std::string_view key, const void* value, WriteFunction write);

    Json& _object;
};

/// Writes a record's fields straight as the text of an object, as `FieldWriter` and `Dump` would; a field
/// table names each key once.
class FieldTextWriter {
public:
    explicit FieldTextWriter(std::string& text) : _text(text) {}

    template <class T>
    void operator()(std::string_view key, const T& value) {
        Write(key, &value, &AppendErased<T>);
    }

private:
    void Write(std::string_view key, const void* value, AppendFunction append);

    std::string& _text;
    bool _first = true;
};

}  // namespace detail

class DateTime;
class TimeSpan;

/// A date travels as ISO 8601 text in UTC, a span as "[-][d.]hh:mm:ss[.fffffff]".
template <class T>
    requires(std::same_as<T, DateTime> || std::same_as<T, TimeSpan>)
struct JsonConverter<T> {
    static void Read(const Json& json, T& value) {
        const auto parsed = T::TryParse(json.AsString());
        if (!parsed) throw JsonError(std::same_as<T, DateTime> ? "not an ISO 8601 date" : "not a time span");
        value = *parsed;
    }
    static Json Write(const T& value) { return value.ToString(); }
    static void Append(std::string& text, const T& value) { Json::DumpString(text, value.ToString()); }
};

struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;

template <class T>
concept JsonTuple = std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4> ||
                    std::same_as<T, Quaternion> || std::same_as<T, Color>;

template <class T>
concept JsonRecord = !JsonTuple<T> && requires { &T::template Fields<detail::FieldReader>; };

template <JsonRecord T>
struct JsonConverter<T> {
    static void Read(const Json& json, T& record) {
        detail::FieldReader reader(json, detail::SettablePropertiesOf<T>());
        record.Fields(reader);
    }
    static Json Write(const T& record) {
        Json object = Json::Object();
        detail::FieldWriter writer(object);
        const_cast<T&>(record).Fields(writer);  // one table serves both ways; the writer only looks
        return object;
    }
    static void Append(std::string& text, const T& record) {
        text += '{';
        detail::FieldTextWriter writer(text);
        const_cast<T&>(record).Fields(writer);
        text += '}';
    }
};

template <>
struct JsonConverter<Json> {
    static void Read(const Json& json, Json& value) { value = json; }
    static Json Write(const Json& value) { return value; }
    static void Append(std::string& text, const Json& value) { value.DumpTo(text); }
};

template <>
struct JsonConverter<bool> {
    static void Read(const Json& json, bool& value) { value = json.AsBool(); }
    static Json Write(bool value) { return value; }
    static void Append(std::string& text, bool value) { text += value ? "true" : "false"; }
};

template <>
struct JsonConverter<float> {
    static void Read(const Json& json, float& value) { value = json.AsFloat(); }
    static Json Write(float value) { return value; }
};

template <>
struct JsonConverter<double> {
    static void Read(const Json& json, double& value) { value = json.AsDouble(); }
    static Json Write(double value) { return value; }
};

template <>
struct JsonConverter<std::string> {
    static void Read(const Json& json, std::string& value) { value = json.AsString(); }
    static Json Write(const std::string& value) { return value; }
    static void Append(std::string& text, const std::string& value) { Json::DumpString(text, value); }
};

/// An unsigned 64-bit number travels as the signed number with the same bits.
template <std::integral T>
struct JsonConverter<T> {
    static void Read(const Json& json, T& value) {
        using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == 8, std::int64_t, T>>;
        value = static_cast<T>(detail::ReadInteger(json, Limits::min(), Limits::max()));
    }
    static Json Write(T value) { return value; }
    static void Append(std::string& text, T value) {
        detail::AppendInteger(text, static_cast<std::int64_t>(value));
    }
};

/// Written by name. Read from the exact name, a number, or the text of a number.
template <NamedEnum E>
struct JsonConverter<E> {
    using Number = std::underlying_type_t<E>;

    static void Read(const Json& json, E& value) {
        if (const auto named = json.IsString() ? ParseEnum<E>(json.AsString()) : std::nullopt) {
            value = *named;
            return;
        }
        const Json number = detail::NumberFromText(json);
        if (number.IsString()) detail::ThrowUnknownName(json);
        value = static_cast<E>(FromJson<Number>(number));
    }
    static Json Write(E value) {
        const std::string_view name = EnumName(value);
        return name.empty() ? Json(std::to_string(static_cast<Number>(value))) : Json(name);
    }
    static void Append(std::string& text, E value) {
        const std::string_view name = EnumName(value);
        Json::DumpString(text, name.empty() ? std::to_string(static_cast<Number>(value)) : name);
    }
};

/// An empty string stands for "none", unless the value is itself text.
template <class T>
struct JsonConverter<std::optional<T>> {
    static void Read(const Json& json, std::optional<T>& value) {
        constexpr bool holdsText = std::same_as<T, std::string> || std::same_as<T, Json>;
        if (!holdsText && json.IsString() && json.AsString().empty()) {
            value.reset();
        } else {
            value = FromJson<T>(json);
        }
    }
    static Json Write(const std::optional<T>& value) { return value ? ToJson(*value) : Json(); }
    static void Append(std::string& text, const std::optional<T>& value) {
        if (value) {
            detail::AppendText(text, *value);
        } else {
            text += "null";
        }
    }
};

/// Reading makes a new object, so others who share the old one do not see it change.
template <class T>
struct JsonConverter<std::shared_ptr<T>> {
    static void Read(const Json& json, std::shared_ptr<T>& pointer) {
        auto value = std::make_shared<std::remove_const_t<T>>();
        ReadJson(json, *value);
        pointer = std::move(value);
    }
    static Json Write(const std::shared_ptr<T>& pointer) { return pointer ? ToJson(*pointer) : Json(); }
    static void Append(std::string& text, const std::shared_ptr<T>& pointer) {
        if (pointer) {
            detail::AppendText(text, *pointer);
        } else {
            text += "null";
        }
    }
};

namespace detail {

template <class Range>
Json WriteItems(const Range& items) {
    Json array = Json::Array();
    for (const auto& item : items) array.Append(JsonConverter<typename Range::value_type>::Write(item));
    return array;
}

template <class Range>
void AppendItems(std::string& text, const Range& items) {
    text += '[';
    for (bool first = true; const auto& item : items) {
        if (!std::exchange(first, false)) text += ',';
        AppendText(text, item);
    }
    text += ']';
}

}  // namespace detail

/// Vectors, deques and sets.
template <class List>
    requires(
        !JsonRecord<List> && !requires { typename List::mapped_type; } &&
        requires(List list, typename List::value_type item) { list.insert(list.end(), std::move(item)); })
struct JsonConverter<List> {
    static void Read(const Json& json, List& list) {
        using Item = typename List::value_type;
        const std::size_t count = json.Items().size();
        list.clear();
        for (std::size_t i = 0; i < count; ++i) {
            Item item{};
            detail::ReadAtIndex(json, i, &item, &detail::ReadErased<Item>);
            if constexpr (requires { typename List::key_type; }) {
                list.insert(std::move(item));
            } else {
                list.push_back(std::move(item));
            }
        }
    }
    static Json Write(const List& list) { return detail::WriteItems(list); }
    static void Append(std::string& text, const List& list) { detail::AppendItems(text, list); }
};

template <class T, std::size_t Count>
struct JsonConverter<std::array<T, Count>> {
    static void Read(const Json& json, std::array<T, Count>& array) {
        if (json.Items().size() != Count) detail::ThrowWrongLength(Count, json.Size());
        for (std::size_t i = 0; i < Count; ++i)
            detail::ReadAtIndex(json, i, &array[i], &detail::ReadErased<T>);
    }
    static Json Write(const std::array<T, Count>& array) { return detail::WriteItems(array); }
    static void Append(std::string& text, const std::array<T, Count>& array) {
        detail::AppendItems(text, array);
    }
};

/// Any map whose keys are integers or are written as strings.
template <class Map>
    requires(!JsonRecord<Map> && requires { typename Map::mapped_type; })
struct JsonConverter<Map> {
    using Key = typename Map::key_type;

    static void Read(const Json& json, Map& map) {
        const auto& members = json.Members();
        map.clear();
        for (const auto& [text, value] : members) {
            Key key{};
            const Json keyJson = std::integral<Key> ? detail::NumberFromText(text) : Json(text);
            detail::ReadAtKey(keyJson, text, &key, &detail::ReadErased<Key>);
            detail::ReadAtKey(value, text, &map[key], &detail::ReadErased<typename Map::mapped_type>);
        }
    }
    static Json Write(const Map& map) {
        std::vector<Json::Member> members;
        for (const auto& [key, value] : map) members.push_back({detail::KeyText(ToJson(key)), ToJson(value)});
        return Json::Object(std::move(members));
    }
    static void Append(std::string& text, const Map& map) {
        text += '{';
        for (bool first = true; const auto& [key, value] : map) {
            if (!std::exchange(first, false)) text += ',';
            if constexpr (std::same_as<Key, std::string>) {
                Json::DumpString(text, key);
            } else {
                Json::DumpString(text, detail::KeyText(ToJson(key)));
            }
            text += ':';
            detail::AppendText(text, value);
        }
        text += '}';
    }
};

/// Read from an array of components, an object of them ("x", "y"... or "r", "g"...) or the text "(x, y, z)";
/// a colour also from "#RRGGBB" or "#RRGGBBAA". A `Vector3` is written as that text, the others as objects.
template <JsonTuple T>
struct JsonConverter<T> {
    static void Read(const Json& json, T& value);
    static Json Write(const T& value);
};

}  // namespace velkor
