#pragma once

#include "engine/io/preferences.h"

namespace velkor {

/// Secrets under text keys, apart from the preferences: in memory, or in a file that only its owner can read.
class Keychain {
public:
    Keychain() = default;
    explicit Keychain(std::filesystem::path file) : _secrets(std::move(file), Files::Access::OwnerOnly) {}

    /// Empty when there is none.
    std::string Read(std::string_view key) const { return _secrets.GetString(key); }

    /// Stores at once. A failure is logged, and the result is false.
    bool Write(std::string_view key, std::string_view secret) {
        _secrets.SetString(key, secret);
        return _secrets.Save();
    }

private:
    Preferences _secrets;
};

}  // namespace velkor
