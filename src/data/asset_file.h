#pragma once

#include <string>

#include "engine/io/content.h"
#include "engine/io/json_mapping.h"

namespace velkor {

/// Decodes "assets/NAME.json" of the content. Throws `FileError`, or a `JsonError` that names the file.
template <typename T>
T ReadAssetFile(std::string_view name) {
    const std::string file = "assets/" + std::string(name) + ".json";
    try {
        return FromJsonText<T>(Content::Read(file));
    } catch (const JsonError& error) {
        throw JsonError(file + ": " + error.what());
    }
}

}  // namespace velkor
