#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/asset_list.h"
#include "data/injection/config_loader.h"
#include "data/injection/data_inject_deserializer.h"
#include "data/injection/inject_receiver.h"

namespace velkor {

/// Moves configuration files into their receivers. Each starts loading as it is added; the injector, its
/// loader and the receivers must live until `WaitForCompletion` ends.
class Injector {
public:
    explicit Injector(IConfigLoader& loader) : _configLoader(loader) {}

    /// The receiver takes the whole file.
    template <typename Config, InjectReceiver<Config> Receiver>
    void Add(Receiver& receiver) {
        Start(Config::TypeName, [&receiver](std::string_view content, const OnFailure& failed) {
            DataInjectDeserializer::Deserialize<Config>(
                content, [&receiver](Config data) { receiver.ReceiveData(std::move(data)); }, failed);
        });
    }

    /// Each asset takes the file's entry under its id. One without an entry is logged and keeps what it had.
    template <typename Config, DictionaryInjectReceiver<Config> Asset>
    void Add(const AssetList<Asset>& assets) {
        Start(Config::TypeName, [&assets](std::string_view content, const OnFailure& failed) {
            DataInjectDeserializer::Deserialize<std::unordered_map<UniqueId, Config>>(
                content,
                [&assets](std::unordered_map<UniqueId, Config> entries) {
                    for (const auto& asset : assets) {
                        const UniqueId id = asset->GetUniqueId();
                        if (Config* entry = FindValue(entries, id)) {
                            asset->ReceiveData(std::move(*entry));
                        } else {
                            LogMissingEntry(id, Config::TypeName);
                        }
                    }
                },
                failed);
        });
    }

    /// Ends when every receiver has, with the configuration's version or with the first failure.
    Task<int32_t> WaitForCompletion();

    /// The version: a digest of the loaded files' hashes, whatever their order.
    int32_t ComputeHash() const;

private:
    using OnFailure = std::function<void(const std::exception&)>;
    /// Decodes a file's text into its receivers, and reports a failure instead of throwing it.
    using Deliver = std::function<void(std::string_view content, const OnFailure& failed)>;

    static void LogMissingEntry(UniqueId id, std::string_view typeName);

    void Start(std::string_view typeName, Deliver deliver);
    Task<> Inject(std::string typeName, Deliver deliver);

    IConfigLoader& _configLoader;
    std::vector<Task<>> _receiversTasks;
    std::vector<std::string> _loadedHashes;
};

}  // namespace velkor
