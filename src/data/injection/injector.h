#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/asset_list.h"
#include "data/injection/config_loader.h"
#include "engine/io/json_mapping.h"

namespace velkor {

/// Moves configuration files into their receivers. Each starts loading as it is added; the injector, its
/// loader and the receivers must live until `WaitForCompletion` ends.
class Injector {
public:
    explicit Injector(IConfigLoader& loader) : _configLoader(loader) {}

    /// The receiver takes the whole file.
    template <typename Config>
    void Add(auto& receiver) {
        Start(Config::TypeName,
              [&receiver](const Json& file) { receiver.ReceiveData(FromJson<Config>(file)); });
    }

    /// Each asset takes the file's entry under its id. One without an entry is logged and keeps what it had.
    template <typename Config, typename Asset>
    void AddSet(const AssetList<Asset>& assets) {
        Start(Config::TypeName, [&assets](const Json& file) {
            auto entries = FromJson<std::unordered_map<UniqueId, Config>>(file);
            for (const auto& asset : assets) {
                if (Config* entry = FindValue(entries, asset->id)) {
                    asset->ReceiveData(std::move(*entry));
                } else {
                    LogMissingEntry(asset->id, Config::TypeName);
                }
            }
        });
    }

    /// Ends when every receiver has, with the configuration's version or with the first failure.
    Task<int32_t> WaitForCompletion();

    /// The version: a digest of the loaded files' hashes, whatever their order.
    int32_t ComputeHash() const;

private:
    using Deliver = std::function<void(const Json&)>;

    static void LogMissingEntry(UniqueId id, std::string_view typeName);

    void Start(std::string_view typeName, Deliver deliver);
    Task<> Inject(std::string typeName, Deliver deliver);

    IConfigLoader& _configLoader;
    std::vector<Task<>> _receiversTasks;
    std::vector<std::string> _loadedHashes;
};

}  // namespace velkor
