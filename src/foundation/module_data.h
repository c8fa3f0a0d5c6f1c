#pragma once

#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"
#include "foundation/type_name.h"

/// The settings of the game's modules. The record `RemoteConfigData` comes from the content file
/// "settings/remote_config_data.json", or from "settings/remote_config_data_linux.json" if there is one.
namespace velkor::ModuleData {

/// An empty object when there is no file. Throws `JsonError`, naming the file, when it is malformed.
Json ReadFile(std::string_view typeName);

/// The current world's settings of that type, read on first use. Flags and tests may then change them.
template <class T>
T& Load() {
    if (T* settings = FindService<T>()) return *settings;
    return World::Current().Provide(std::make_shared<T>(FromJson<T>(ReadFile(ShortTypeName<T>()))));
}

}  // namespace velkor::ModuleData
