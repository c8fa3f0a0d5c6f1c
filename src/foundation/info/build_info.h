#pragma once

#include <optional>
#include <string>

namespace velkor {

/// What the build says of itself.
struct BuildInfoData {
    std::string appVersion;
    std::string buildNumber;
    std::string buildDate;
    bool isRetail = false;
    bool isEngineDevelopment = false;
    std::string companyName;
    std::string productName;
    std::string iPhoneBundleIdentifier;

    /// Reads "[BuildInfo]" and then "Key: value" lines. Throws `FormatError`.
    static BuildInfoData Load(std::string_view content);
    std::string ToString() const;
};

/// This build's version, and whether the previous run was of another.
class BuildInfo {
public:
    /// Reads the file that the build leaves beside its `bin` folder.
    BuildInfo();
    /// Also notes in the preferences that this build has run.
    explicit BuildInfo(const std::optional<std::string>& content);

    /// These are empty, null or false when the build left no file.
    static std::string AppVersion();
    static std::string BuildNumber();
    static std::string BundleIdentifier();
    static std::string LastRunBuildNumber();
    static bool HasBuildNumberChanged();
    static const BuildInfoData* Data();

private:
    std::optional<BuildInfoData> _data;
    std::string _lastRunBuildNumber;
};

}  // namespace velkor
