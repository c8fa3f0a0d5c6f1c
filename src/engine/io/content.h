#pragma once

#include "engine/io/files.h"

/// The game's read-only data, in the folder `data` beside the executable's `bin`. Names are relative to it,
/// such as "tracks/harbour.json". A name that leads out of it names nothing.
namespace velkor::Content {

const std::filesystem::path& Root();

/// Throws `FileError` for a name that leads out of the content.
std::filesystem::path PathOf(std::string_view name);

bool Exists(std::string_view name);
/// Throws `FileError`.
std::string Read(std::string_view name);
std::optional<std::string> TryRead(std::string_view name);

/// The names, folder included, of the files directly in a folder, sorted. `extension` is like ".json".
std::vector<std::string> List(std::string_view folder, std::string_view extension = {});

}  // namespace velkor::Content
