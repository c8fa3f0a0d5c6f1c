#pragma once

#include <stdexcept>
#include <string>

#include "data/injection/metagame_config.h"
#include "engine/core/ordered_map.h"
#include "engine/core/task.h"

namespace velkor {

/// Configuration that could not be fetched or does not hold together.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Content hashes by file name.
using ConfigHashes = OrderedMap<std::string, std::string>;

struct LoadedConfig {
    std::string content;
    std::string hash;
};

/// Fetches the configuration file that decodes to a type. It must outlive the loads that it starts.
class IConfigLoader {
public:
    virtual ~IConfigLoader() = default;

    virtual Task<LoadedConfig> Load(std::string typeName) = 0;
};

/// Serves the files that the game ships with, at once.
class BuiltInOnlyConfigLoader final : public IConfigLoader {
public:
    explicit BuiltInOnlyConfigLoader(MetagameConfig settings) : _settings(std::move(settings)) {}

    Task<LoadedConfig> Load(std::string typeName) override;

private:
    MetagameConfig _settings;
};

/// Serves the files whose hashes the server names: built in, from the encrypted cache, or downloaded.
class MostRecentConfigLoader final : public IConfigLoader {
public:
    MostRecentConfigLoader(MetagameConfig settings, ConfigHashes serverHashes)
        : _settings(std::move(settings)), _serverHashes(std::move(serverHashes)) {}

    Task<LoadedConfig> Load(std::string typeName) override;

private:
    const std::string& ServerHash(const std::string& fileName) const;
    Task<std::string> Download(std::string fileName, std::string hash) const;

    MetagameConfig _settings;
    ConfigHashes _serverHashes;
};

}  // namespace velkor
