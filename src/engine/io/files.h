#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

/// A file that could not be read or written. The message names it and says why.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Whole files, with their bytes held in strings. Writers make missing folders and throw `FileError`.
namespace Files {

enum class Access { Everyone, OwnerOnly };

/// Throws `FileError`.
std::string Read(const std::filesystem::path& path);
std::optional<std::string> TryRead(const std::filesystem::path& path);
/// For a path from outside: throws `FileError` unless it is a regular file of at most `maxBytes`, so that
/// neither a device that never ends nor a pipe that never speaks can stall the caller.
std::string ReadRegular(const std::filesystem::path& path, size_t maxBytes);

/// Atomic: whenever the process dies, the file holds either the old or the new bytes.
void Replace(const std::filesystem::path& path, std::string_view bytes, Access access = Access::Everyone);

/// Adds a line to a log. A log that would outgrow `maxBytes` first becomes "NAME.old", so the two together
/// stay bounded.
void AppendLine(const std::filesystem::path& path, std::string_view line, size_t maxBytes);

bool Exists(const std::filesystem::path& path);
/// False when there was nothing to remove.
bool Remove(const std::filesystem::path& path);
/// The files directly in a folder, sorted; none when the folder is missing.
std::vector<std::filesystem::path> List(const std::filesystem::path& folder);

/// Whether a name from outside is a single path element, and so cannot lead out of a folder.
bool IsPlainName(std::string_view name);

}  // namespace Files
}  // namespace velkor
