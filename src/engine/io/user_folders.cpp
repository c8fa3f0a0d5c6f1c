/*
 * Chooses where the player's files go: the XDG folders, one given root, or a temporary folder made
 * on first use. An empty data path is what marks a `UserFolders` as temporary.
 */
#include "engine/io/user_folders.h"

#include <cstdlib>

#include "engine/io/files.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// With HOME=/home/u and XDG_CACHE_HOME unset, empty or relative, the cache is
// /home/u/.cache/velkor.
fs::path XdgFolder(const char* variable, const char* belowHome) {
    // The standard has relative values ignored.
    if (const char* base = std::getenv(variable); base && *base == '/') return fs::path(base) / "velkor";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / belowHome / "velkor";
    throw FileError("HOME is not set; name a folder for the player's files with -data");
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "velkor-XXXXXX";
    // `mkdtemp` overwrites the X's in place, so afterwards `pattern` names the real folder.
    if (!mkdtemp(pattern.data())) throw FileError("Cannot make a folder like " + pattern);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

UserFolders UserFolders::Standard() {
    UserFolders folders;
    folders._data = XdgFolder("XDG_DATA_HOME", ".local/share");
    folders._config = XdgFolder("XDG_CONFIG_HOME", ".config");
    folders._cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    folders._logs = XdgFolder("XDG_STATE_HOME", ".local/state");
    return folders;
}

UserFolders UserFolders::Under(const fs::path& root) {
    UserFolders folders;
    // Made absolute so that a later change of working directory does not move the files.
    folders._data = folders._config = fs::absolute(root);
    folders._cache = folders._data / "cache";
    folders._logs = folders._data / "logs";
    return folders;
}

fs::path UserFolders::OrTemporary(const fs::path& folder, const char* name) const {
    if (IsPersistent()) return folder;
    // Copies made after this share the folder, which goes with the last of them; copies made
    // before it each create their own.
    if (!_temporary) _temporary = std::make_shared<TemporaryFolder>();
    return _temporary->Path() / name;
}

}  // namespace velkor
