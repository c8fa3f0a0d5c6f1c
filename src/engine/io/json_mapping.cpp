/*
 * Does the untyped part of mapping records: a field arrives as a key, a `void` pointer and a
 * function that knows its type. Reading finds the member and calls that function; if it throws,
 * the error is rebuilt with one more step, so its path grows as it climbs out of nested values.
 * Writing either sets keys on a `Json` object or appends text straight to a buffer.
 */
#include "engine/io/json_mapping.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/core.h>

namespace velkor::detail {
namespace {

/// Rethrows the exception in flight with one more step in front of its path.
[[noreturn]] void RethrowBelow(std::string step) {
    // Works only inside a catch block, since the bare `throw` needs an exception in flight.
    // "topSpeed" gains "[2]" and then "cars", giving "cars[2].topSpeed".
    try {
        throw;
    } catch (const JsonError& error) {
        // An index follows its parent without a dot, and an empty path needs no separator.
        const bool needsDot = !error.Path().empty() && !error.Path().starts_with('[');
        throw JsonError(error.Reason(), step + (needsDot ? "." : "") + error.Path());
    } catch (const std::exception& error) {
        throw JsonError(error.what(), std::move(step));
    }
}

}  // namespace

void ReadAtKey(const Json& json, std::string_view key, void* value, ReadFunction read) {
    try {
        read(json, value);
    } catch (const std::exception&) {
        RethrowBelow(std::string(key));
    }
}

void ReadAtIndex(const Json& array, std::size_t index, void* value, ReadFunction read) {
    try {
        // `index` is not checked here; callers loop below the size of `Items()`.
        read(array.Items()[index], value);
    } catch (const std::exception&) {
        RethrowBelow(fmt::format("[{}]", index));
    }
}

std::int64_t ReadInteger(const Json& json, std::int64_t lowest, std::int64_t highest) {
    const std::int64_t value = json.AsInt64();
    if (value < lowest || value > highest) throw JsonError(fmt::format("{} is out of range", value));
    return value;
}

Json NumberFromText(const Json& json) {
    if (!json.IsString()) return json;
    const std::string& text = json.AsString();
    const char* end = text.data() + text.size();
    std::int64_t number = 0;
    const auto result = std::from_chars(text.data(), end, number);
    // The number must use up the whole string: "12" becomes 12, while "12a", " 12" and "" come
    // back unchanged as strings.
    return result.ec == std::errc() && result.ptr == end ? Json(number) : json;
}

std::string KeyText(const Json& key) {
    return key.IsString() ? key.AsString() : key.Dump();
}

void ThrowUnknownName(const Json& name) {
    throw JsonError("unknown name " + name.Dump());
}

void ThrowWrongLength(std::size_t expected, std::size_t found) {
    throw JsonError(fmt::format("expected {} items, found {}", expected, found));
}

bool SettableProperties::Has(std::string_view key) const {
    return all || std::ranges::find(keys, key) != keys.end();
}

FieldReader::FieldReader(const Json& object, SettableProperties properties)
    : _object(object), _properties(properties) {
    object.Members();  // throws for any other kind
}

void FieldReader::Read(std::string_view key, void* value, ReadFunction read) {
    const Json* member = _object.Find(key);
    if (!key.empty() && _properties.Has(key)) {
        std::string property(key);
        // "mass" becomes "Mass". The cast to `unsigned char` is needed because `toupper` is
        // undefined for negative values.
        property[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(property[0])));
        // Members are set in the order of the text, and the two keys lie in one array.
        const Json* byProperty = property == key ? nullptr : _object.Find(property);
        // A higher address means a later member. The error path then names the spelling that was
        // actually read.
        if (byProperty && (!member || byProperty > member))
            return ReadAtKey(*byProperty, property, value, read);
    }
    if (member) ReadAtKey(*member, key, value, read);
}

void FieldWriter::Write(std::string_view key, const void* value, WriteFunction write) {
    _object[key] = write(value);
}

void FieldTextWriter::Write(std::string_view key, const void* value, AppendFunction append) {
    // `exchange` returns the old flag and clears it, so the first field alone gets no comma.
    if (!std::exchange(_first, false)) _text += ',';
    Json::DumpString(_text, key);
    _text += ':';
    append(_text, value);
}

void AppendInteger(std::string& text, std::int64_t value) {
    // The longest value, the lowest `int64_t`, takes 20 characters including its sign, so the
    // conversion fits.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

}  // namespace velkor::detail
