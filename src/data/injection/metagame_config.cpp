#include "data/injection/metagame_config.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/content.h"
#include "foundation/module_data.h"

namespace velkor {

namespace {

/// The build writes this beside the content; see content/CMakeLists.txt.
constexpr std::string_view HashesFileName = "config_hashes.json";

}  // namespace

std::string ConfigLoadInfo::LocalConfigFile() const {
    return Content::Read("config/" + name + ".json");
}

MetagameConfig& MetagameConfig::Instance() {
    if (auto* settings = FindService<MetagameConfig>()) return *settings;
    const Json hashes = Json::Parse(Files::Read(Content::Root().parent_path() / HashesFileName));
    auto& settings = ModuleData::Load<MetagameConfig>();
    for (ConfigLoadInfo& file : settings.builtInCalibrations)
        file.configHash = hashes.At(file.name).AsString();
    return settings;
}

const ConfigLoadInfo* MetagameConfig::GetConfigLoadInfo(std::string_view typeName) const {
    const auto found = std::ranges::find(builtInCalibrations, typeName, &ConfigLoadInfo::deserializeClass);
    if (found != builtInCalibrations.end()) return &*found;
    Log::Error("Calibration file for type {} not found", typeName);
    return nullptr;
}

}  // namespace velkor
