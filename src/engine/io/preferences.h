#pragma once

#include <string>
#include <string_view>

#include "engine/io/files.h"
#include "engine/io/json.h"

namespace velkor {

/// Settings and small state under text keys, as `Service<Preferences>()`. Reading a key that is absent, or
/// holds another kind of value, gives the fallback.
class Preferences {
public:
    /// Kept in memory only.
    Preferences() = default;
    /// Kept in a file. A damaged file is logged, set aside as "NAME.damaged" and counts as empty; bytes that
    /// are not UTF-8 alone become U+FFFD.
    explicit Preferences(std::filesystem::path file, Files::Access access = Files::Access::Everyone);
    ~Preferences() { Save(); }
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    /// A byte that is not UTF-8 becomes U+FFFD, so that the file stays readable.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }

    bool HasKey(std::string_view key) const { return _values.Contains(key); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Replaces the file atomically if anything has changed. A failure is logged, and the result is false.
    bool Save();

private:
    void Set(std::string_view key, Json value);

    std::filesystem::path _file;
    Files::Access _access = Files::Access::Everyone;
    Json _values = Json::Object();
    bool _changed = false;
};

}  // namespace velkor
