#include "engine/io/content.h"

#include <algorithm>

#include <fmt/core.h>

namespace velkor::Content {
namespace {

namespace fs = std::filesystem;

bool StaysInside(std::string_view name) {
    const fs::path path(name);
    return path.is_relative() && name.find('\0') == name.npos &&
           std::ranges::count(path, fs::path("..")) == 0;
}

}  // namespace

const fs::path& Root() {
    static const fs::path root = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
    return root;
}

fs::path PathOf(std::string_view name) {
    if (!StaysInside(name)) throw FileError(fmt::format("'{}' is outside the game's data", name));
    return Root() / name;
}

bool Exists(std::string_view name) {
    return StaysInside(name) && Files::Exists(PathOf(name));
}

std::string Read(std::string_view name) {
    return Files::Read(PathOf(name));
}

std::optional<std::string> TryRead(std::string_view name) {
    return StaysInside(name) ? Files::TryRead(PathOf(name)) : std::nullopt;
}

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    for (const fs::path& file : Files::List(PathOf(folder))) {
        if (file.native().ends_with(extension)) names.push_back(folder / file.filename());
    }
    return names;
}

}  // namespace velkor::Content
