#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "ui/localization/language.h"

namespace velkor {

using StringTable = std::map<std::string, std::string, std::less<>>;

/// The member that gives the version of the metadata file, or of a downloaded language.
inline constexpr std::string_view StringsVersionKey = "kelvo_i18n_version";

/// Two to four numbers with dots between, which compare as lists: 1.2 is older than 1.2.0. Throws
/// `FormatError`.
std::vector<int> ParseStringsVersion(std::string_view text);

void LogLocalization(LogLevel level, std::string_view line);

/// The built-in language files, and the downloaded ones that may replace their texts.
/// No broken file stops the game: it is logged and left out.
struct LanguageFiles {
    std::filesystem::path stringsPath;
    std::filesystem::path downloadedStringsPath;
    std::string version;  ///< of the built-in files
    std::vector<LocalizationLanguage> buildTimeLanguages;

    /// Fills the version and the languages.
    void ReadLocalizationMetadata();

    /// The built-in table, overlaid by the downloaded one if that is newer.
    StringTable ReadLocalAndDownloadedLanguages(const std::string& langId) const;
    std::optional<StringTable> ReadLocalLanguageJson(const std::string& langId) const;
    std::optional<StringTable> ReadDownloadedLanguageJson(const std::string& langId) const;
    /// Reads the downloaded table on a worker thread; empty when the file is missing or broken.
    Task<StringTable> ReadDownloadedLanguageAsync(const std::string& langId) const;
    /// Overlaid whatever the versions are.
    StringTable LoadMergedLocalAndRemoteStrings(const std::string& langId) const;
};

/// Writes every text of `newer` into `table`.
void MergeStrings(StringTable& table, const StringTable& newer);

}  // namespace velkor
