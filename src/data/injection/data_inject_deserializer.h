#pragma once

#include <exception>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/json_mapping.h"

/// Decodes the text of a configuration file with the game's JSON mapping.
namespace velkor::DataInjectDeserializer {

/// Calls exactly one of the two: `onSuccess` with the record, or `onFailure` with what went wrong, whether in
/// the decoding or in `onSuccess` itself. A file holds one object: a record, or records by id.
template <class T>
void Deserialize(std::string_view content, auto&& onSuccess, auto&& onFailure) {
    try {
        const Json file = Json::Parse(content);
        if (!file.IsObject()) throw JsonError("a configuration file must hold an object");
        onSuccess(FromJson<T>(file));
    } catch (const std::exception& error) {
        Log::Error("Error importing metagame {}", error.what());
        onFailure(error);
    }
}

}  // namespace velkor::DataInjectDeserializer
