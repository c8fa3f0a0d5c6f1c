#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkor {

/// One configuration file that the game ships with.
struct ConfigLoadInfo {
    std::string deserializeClass;  ///< the `TypeName` of the record that it decodes to
    std::string name;              ///< of the file in content/config, without its extension
    std::string configHash;        ///< the SHA-1 of the file, made by the build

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

    /// The current world's settings, read on first use. Flags and tests may then change them.
    static MetagameConfig& Instance();

    /// Logs an error and returns null when no file decodes to that type.
    const ConfigLoadInfo* GetConfigLoadInfo(std::string_view typeName) const;

    void Fields(auto& field) {
        field("downloadUrl", downloadUrl);
        field("cachePassword", cachePassword);
        field("builtInCalibrations", builtInCalibrations);
    }
};

}  // namespace velkor
