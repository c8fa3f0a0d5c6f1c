#pragma once

#include <filesystem>
#include <memory>

namespace velkor {

/// A new, private folder that is removed with everything in it when this object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// Where a world keeps the player's files. A world that was given none gets temporary folders that end with
/// it, so it never touches the real home. The folders may not exist until something is written to them.
class UserFolders {
public:
    /// The "velkor" folders under the XDG base directories.
    static UserFolders Standard();
    /// Everything in one folder.
    static UserFolders Under(const std::filesystem::path& root);

    /// False for temporary folders.
    bool IsPersistent() const { return !_data.empty(); }

    /// What the player would miss: the keychain, match records.
    std::filesystem::path Data() const { return OrTemporary(_data, "data"); }
    std::filesystem::path Config() const { return OrTemporary(_config, "config"); }
    /// What can be downloaded again.
    std::filesystem::path Cache() const { return OrTemporary(_cache, "cache"); }
    std::filesystem::path Logs() const { return OrTemporary(_logs, "logs"); }

private:
    std::filesystem::path OrTemporary(const std::filesystem::path& folder, const char* name) const;

    std::filesystem::path _data;
    std::filesystem::path _config;
    std::filesystem::path _cache;
    std::filesystem::path _logs;
    mutable std::shared_ptr<TemporaryFolder> _temporary;
};

}  // namespace velkor
