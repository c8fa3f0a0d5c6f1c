/*
 * Asks the client for the selected language's strings, letting the remote file's metadata decide
 * whether a download is worth it. After a download it checks that the selection is unchanged,
 * reads the file that was written and merges it into the manager's table. Any other outcome is
 * returned as it came, with the table untouched.
 */
#include "ui/localization/download_strings.h"

#include "ui/localization/localization_manager.h"

namespace velkor {
namespace {

bool IsNewerVersion(const std::string& local, const std::string& remote) {
    try {
        // Versions compare as lists of numbers, part by part: 1.10 is newer than 1.9, though it
        // sorts before it as text. When one list begins with the other, the longer is newer, so
        // 1.2.0 beats 1.2.
        const auto order = ParseStringsVersion(remote) <=> ParseStringsVersion(local);
        if (order == 0) {
            LogLocalization(
                LogLevel::Info,
                fmt::format("Remote version is the same as local one, ignoring download (version: {})",
                            local));
        } else if (order < 0) {
            LogLocalization(
                LogLevel::Info,
                fmt::format(
                    "Remote version is the SMALLER than local one, ignoring download (local: {}, remote: {})",
                    local, remote));
        }
        return order > 0;
    } catch (const FormatError& error) {
        LogLocalization(
            LogLevel::Error,
            fmt::format(
                "Failed to create version objects from strings {} and {}, ignoring remote download: {}",
                local, remote, error.what()));
        // A version that cannot be parsed, on either side, counts as not newer.
        return false;
    }
}

bool IsWorthDownloading(const std::string& localVersion, const LocalizationInfo& info) {
    const auto remote = info.metadata.find(std::string(StringsVersionKey));
    if (remote == info.metadata.end()) {
        LogLocalization(LogLevel::Error,
                        "File metadata does not contain the kelvo_i18n_version key, it means it was updated "
                        "without the i18n command line tool, ignoring download");
        return false;
    }
    // With no local version there is nothing to compare, so the remote one is accepted without
    // being parsed.
    if (!localVersion.empty()) return IsNewerVersion(localVersion, remote->second);
    LogLocalization(LogLevel::Warning,
                    "Local language version was not found, this implies that the language is not available "
                    "locally or it is incomplete (.localization.keep), will download it from the server.");
    return true;
}

}  // namespace

Task<std::optional<RemoteAssetsClient::Outcome>> DownloadStrings(LocalizationManager& manager,
                                                                 RemoteAssetsClient client,
                                                                 double requestTimeout) {
    // Both are copied before the first wait, since the player may select another language while
    // the download runs.
    const std::string language = manager.SelectedLanguage();
    const LanguageFiles files = manager.GetFiles();
    LogLocalization(LogLevel::Info, "Requesting download for " + language);
    const auto outcome = co_await client.DownloadLocalizationFile(
        language, files.downloadedStringsPath, std::bind_front(IsWorthDownloading, files.version),
        requestTimeout);
    LogLocalization(LogLevel::Info, fmt::format("Download finished: {}", StatusName(outcome.status)));
    if (outcome.status != RemoteAssetsClient::LocalizationStatus::SameLanguageDownloaded) co_return outcome;

    if (manager.SelectedLanguage() != language) {
        LogLocalization(LogLevel::Warning,
                        "The language was changed before it was finished being downloaded!");
        co_return std::nullopt;
    }
    // A failed read yields an empty table, and merging that changes nothing.
    manager.MergeIntoSelectedLanguage(co_await files.ReadDownloadedLanguageAsync(language));
    co_return outcome;
}

}  // namespace velkor
