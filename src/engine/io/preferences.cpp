/*
 * Keeps settings as one JSON object in memory, which the constructor loads and `Save` writes back,
 * at the latest from the destructor. The getters check kind and range before converting. Changes
 * set a shared flag, without which `Save` does nothing.
 */
#include "engine/io/preferences.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace velkor {

Preferences::Preferences(std::filesystem::path file, Files::Access access)
    : _file(std::move(file)), _access(access) {
    if (!Files::Exists(_file)) return;
    // A file that cannot be read becomes empty text, which is not JSON, and so takes the same path
    // as a damaged one.
    const std::string text = Files::TryRead(_file).value_or("");
    auto values = Json::TryParse(text);
    if (!values) {
        // One malformed byte in one setting must not cost all the others.
        values = Json::TryParse(Text::EncodeUtf8(Text::DecodeUtf8(text)));
        if (values) Log::Warning("{} holds text that is not UTF-8; keeping the rest", _file.string());
    }
    // Valid JSON of another kind, such as [1], counts as damaged too, since settings need keys.
    if (values && values->IsObject()) {
        _values = std::move(*values);
        return;
    }
    Log::Warning("{} is unreadable; starting afresh", _file.string());
    std::error_code ignored;
    std::filesystem::rename(_file, _file.string() + ".damaged", ignored);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Json& value = _values[key];
    return value.IsString() ? value.AsString() : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const Json& value = _values[key];
    // 3000000000 gives the fallback, not a truncated number.
    return value.IsInteger() && std::in_range<int>(value.AsInt64()) ? value.AsInt() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const Json& value = _values[key];
    // NaN fails this comparison as well and gives the fallback.
    const bool fits = value.IsNumber() && std::abs(value.AsDouble()) <= std::numeric_limits<float>::max();
    return fits ? value.AsFloat() : fallback;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, Text::EncodeUtf8(Text::DecodeUtf8(value)));
}

void Preferences::DeleteKey(std::string_view key) {
    _changed |= _values.Remove(key);
}

void Preferences::DeleteAll() {
    _values = Json::Object();
    _changed = true;
}

bool Preferences::Save() {
    if (!_changed || _file.empty()) return true;
    try {
        Files::Replace(_file, _values.Dump(2), _access);
        // Reached only if the write did not throw; otherwise the flag stays set and the next call
        // tries again.
        _changed = false;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    return !_changed;
}

void Preferences::Set(std::string_view key, Json value) {
    Json& stored = _values[key];
    // Has to come before the move, which empties `value`. Storing an equal value causes no write.
    _changed |= stored != value;
    stored = std::move(value);
}

}  // namespace velkor
