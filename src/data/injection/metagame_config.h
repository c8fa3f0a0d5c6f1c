#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkor {

/// One configuration file that the game ships with.
struct ConfigLoadInfo {
    std::string deserializeClass;  ///< the `TypeName` of the record that it decodes to
    std::string name;              ///< of the file in content/config, without its extension
    std::string configHash;        ///< the file's checksum

    std::string LocalConfigFile() const;

    void Fields(auto& field) {
        field("deserializeClass", deserializeClass);
        field("name", name);
    }
};

/// The built-in configuration files, and where newer ones come from.
struct MetagameConfig {
    std::string downloadUrl;    ///< a file's hash is appended to it as it stands
    std::string cachePassword;  ///< of the downloaded files in the cache; never log it
    std::vector<ConfigLoadInfo> builtInCalibrations;

    /// The current world's settings, read on first use with the built-in files' hashes. Flags and tests may
    /// then change them.
    static MetagameConfig& Instance();

    /// The hash that names a configuration file, here and on the server: the SHA-1 of its bytes, in 40
    /// lower-case hexadecimal digits.
    static std::string GetChecksum(std::string_view content);

    /// Takes each built-in file's checksum as its hash, so that no edit of a file can leave it stale.
    void UpdateHashes();

    /// Logs an error and returns null when no file decodes to that type.
    const ConfigLoadInfo* GetConfigLoadInfo(std::string_view typeName) const;

    void Fields(auto& field) {
        field("downloadUrl", downloadUrl);
        field("cachePassword", cachePassword);
        field("builtInCalibrations", builtInCalibrations);
    }
};

}  // namespace velkor
