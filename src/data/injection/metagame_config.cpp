/*
 * Finds the settings, reads the built-in configuration files and looks them up by the type that
 * they decode to.
 */
#include "data/injection/metagame_config.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/content.h"
#include "engine/io/crypto.h"
#include "foundation/module_data.h"

namespace velkor {

std::string ConfigLoadInfo::LocalConfigFile() const {
    return Content::Read("config/" + name + ".json");
}

MetagameConfig& MetagameConfig::Instance() {
    // A registered service wins and is returned as it is, without its hashes being computed here.
    if (auto* settings = FindService<MetagameConfig>()) return *settings;
    auto& settings = ModuleData::Load<MetagameConfig>();
    settings.UpdateHashes();
    return settings;
}

std::string MetagameConfig::GetChecksum(std::string_view content) {
    return Crypto::Sha1Hex(content);
}

void MetagameConfig::UpdateHashes() {
    for (ConfigLoadInfo& file : builtInCalibrations) {
        // An entry without a name has no file to read and keeps its hash.
        if (!file.name.empty()) file.configHash = GetChecksum(file.LocalConfigFile());
    }
}

const ConfigLoadInfo* MetagameConfig::GetConfigLoadInfo(std::string_view typeName) const {
    // The first match wins. The pointer leads into the vector, so changing `builtInCalibrations`
    // can invalidate it.
    const auto found = std::ranges::find(builtInCalibrations, typeName, &ConfigLoadInfo::deserializeClass);
    if (found != builtInCalibrations.end()) return &*found;
    Log::Error("Calibration file for type {} not found", typeName);
    return nullptr;
}

}  // namespace velkor
