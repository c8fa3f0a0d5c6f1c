/*
 * Reads the string tables that ship with the build and those downloaded later, and combines them
 * into one table per language. `ReadLocalizationMetadata` comes first, since it sets the version
 * against which `ReadLocalAndDownloadedLanguages` weighs a download. The helpers throw for bad
 * input, while the members of `LanguageFiles` catch and log it, so that a damaged file costs its
 * own texts and not the whole load. The asynchronous read does its file access and parsing on a
 * worker thread.
 */
#include "ui/localization/language_files.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/scene/waits.h"

namespace velkor {
namespace {

constexpr const char* MetadataFile = "localization_metadata.json";

std::filesystem::path FileOf(const std::filesystem::path& folder, const std::string& langId) {
    return folder / (langId + ".json");
}

/// Throws for malformed text; an empty one holds no table.
std::optional<StringTable> ParseTable(const std::string& text) {
    // Blank text and a JSON `null` both give no table, which differs from `{}`, a table without
    // entries.
    const Json json = Text::IsBlank(text) ? Json() : Json::Parse(text);
    if (json.IsNull()) return std::nullopt;
    StringTable table;
    for (const auto& [key, value] : json.Members()) table.emplace(key, value.AsString());
    return table;
}

/// Throws for a missing or malformed file.
std::optional<StringTable> ReadTable(const std::filesystem::path& path) {
    return ParseTable(Files::Read(path));
}

/// What the worker thread hands over. The flag is raised last, and read before anything else.
struct TableRead {
    std::string text;
    std::optional<StringTable> table;
    std::string failure;
    std::atomic<bool> done = false;
};

// The path is taken by value because the coroutine goes on after its caller's temporary is gone.
Task<StringTable> ReadTableOffMainThread(std::filesystem::path path) {
    // Shared by the worker and the waiting coroutine, so it lasts as long as either needs it.
    const auto read = std::make_shared<TableRead>();
    std::jthread worker([read, path] {
        try {
            read->text = Files::Read(path);
            read->table = ParseTable(read->text);
        } catch (const std::exception& error) {
            read->failure = error.what();
        }
        // Pairs with the acquire load below: once the flag reads true, the worker's writes to the
        // other fields are visible here too.
        read->done.store(true, std::memory_order_release);
    });
    co_await Until([read] { return read->done.load(std::memory_order_acquire); });
    if (!read->failure.empty()) {
        LogLocalization(LogLevel::Warning, fmt::format("Failed to read downloaded JSON file {}: {}",
                                                       path.string(), read->failure));
    } else if (!read->table) {
        LogLocalization(LogLevel::Warning, "Could not deserialize json, string is: " + read->text);
    }
    // Failure and an empty file both end as an empty table, so the caller needs no error path.
    co_return std::move(read->table).value_or(StringTable{});
}

std::string GetCultureName(const std::string& langId) {
    return langId.substr(0, langId.find('-'));
}

LocalizationLanguage UnknownLanguage(const std::string& id) {
    const std::string culture = GetCultureName(id);
    const auto isLetter = [](unsigned char c) { return std::isalpha(c) != 0; };
    const bool wellFormed =
        std::ranges::all_of(id, [](unsigned char c) { return std::isalnum(c) || c == '-'; });
    // Letters, digits and hyphens are all that may pass, because the id goes unescaped into a
    // regular expression below. `nl-NL` passes with culture `nl`; an empty id fails on the length
    // of its culture.
    if (!wellFormed || culture.size() < 2 || culture.size() > 3 || !std::ranges::all_of(culture, isLetter)) {
        throw FormatError(fmt::format("Culture name {} is not supported", culture));
    }
    return {Language::Unknown, id, "^" + id, culture, id};
}

void OverlayDownloaded(StringTable& table, const std::filesystem::path& path,
                       const std::string& localVersion) {
    const auto downloaded = ReadTable(path);
    if (!downloaded) return;
    const auto version = downloaded->find(StringsVersionKey);
    if (version == downloaded->end()) {
        // Without a version there is no telling whether these strings are newer than the build's,
        // so the local ones stay.
        LogLocalization(LogLevel::Error, "Downloaded strings do not contain kelvo_i18n_version, ignoring");
    } else if (ParseStringsVersion(localVersion) >= ParseStringsVersion(version->second)) {
        LogLocalization(LogLevel::Info,
                        fmt::format("No need to load remote strings (remote = {}, local = {})",
                                    version->second, localVersion));
    } else {
        // The merge comes after all that can throw over a bad file or version, so a failure leaves
        // the local texts whole.
        MergeStrings(table, *downloaded);
    }
}

}  // namespace

std::vector<int> ParseStringsVersion(std::string_view text) {
    std::vector<int> parts;
    // A part that is no number becomes -1, so the one check for negatives below catches it too:
    // `1.x` gives [1, -1] and is refused, as is `7` for having a single part.
    for (const std::string& part : Text::Split(text, '.'))
        parts.push_back(Text::Parse<int>(part).value_or(-1));
    if (parts.size() < 2 || parts.size() > 4 || std::ranges::min(parts) < 0) {
        throw FormatError(fmt::format("\"{}\" is not a version", text));
    }
    return parts;
}

void LogLocalization(LogLevel level, std::string_view line) {
    Log::Write(level, fmt::format("[Kelvo.LocalizationManager] {}", line));
}

void MergeStrings(StringTable& table, const StringTable& newer) {
    // Keys that only the older table has are kept.
    for (const auto& [key, text] : newer) table.insert_or_assign(key, text);
}

void LanguageFiles::ReadLocalizationMetadata() {
    buildTimeLanguages.clear();
    try {
        const Json metadata = Json::Parse(Files::Read(stringsPath / MetadataFile));
        if (!metadata.IsObject()) throw FormatError("Failed to parse JSON file");
        for (const char* key : {"build_time_languages", "kelvo_i18n_version", "using_keep_file"}) {
            if (!metadata.Contains(key))
                throw FormatError(fmt::format("{} is incomplete (missing {})", MetadataFile, key));
        }
        const Json& given = metadata[StringsVersionKey];
        // A version written as a JSON number instead of a string is taken as its JSON text.
        version = given.IsString() ? given.AsString() : given.Dump();

        const auto known = KnownLanguages();
        for (const Json& item : metadata["build_time_languages"].Items()) {
            const std::string& id = item.AsString();
            const LocalizationLanguage* match = FindLanguage(known, id);
            // An unsupported id throws here, which ends the reading; languages already listed
            // stay.
            buildTimeLanguages.push_back(match ? *match : UnknownLanguage(id));
            // Ids that mean the same language all stand for the last of them.
            for (auto& listed : buildTimeLanguages) {
                // The entry just added matches itself, which is how a known language gets its id.
                // For `de` followed by `de-AT`, both entries remain and both carry `de-AT`.
                if (listed.pattern == buildTimeLanguages.back().pattern) listed.id = id;
            }
        }
    } catch (const std::exception& error) {
        LogLocalization(LogLevel::Warning, fmt::format("Failed to load {}: {}", MetadataFile, error.what()));
        // The lowest two-part version, so that a downloaded file with any higher one takes
        // precedence.
        version = "0.0";
    }
}

StringTable LanguageFiles::ReadLocalAndDownloadedLanguages(const std::string& langId) const {
    StringTable table;
    const auto local = FileOf(stringsPath, langId);
    // Each source has its own `try`: a broken local file still lets the downloaded one load, and
    // the reverse.
    try {
        if (Files::Exists(local)) table = ReadTable(local).value_or(StringTable{});
    } catch (const std::exception& error) {
        LogLocalization(LogLevel::Error, fmt::format("Failed to load local localization at {}: {}",
                                                     local.string(), error.what()));
    }
    const auto downloaded = FileOf(downloadedStringsPath, langId);
    try {
        if (Files::Exists(downloaded)) OverlayDownloaded(table, downloaded, version);
    } catch (const FileError& error) {
        LogLocalization(LogLevel::Error,
                        fmt::format("Failed to load downloaded language json: {}", error.what()));
    } catch (const std::exception& error) {
        LogLocalization(LogLevel::Error, fmt::format("Failed to load downloaded language: {}", error.what()));
    }
    return table;
}

std::optional<StringTable> LanguageFiles::ReadLocalLanguageJson(const std::string& langId) const {
    const auto path = FileOf(stringsPath, langId);
    try {
        // A missing file throws and is logged, as the build is expected to have it.
        return ReadTable(path);
    } catch (const std::exception& error) {
        LogLocalization(LogLevel::Warning,
                        fmt::format("Failed to load JSON file {}: {}", path.string(), error.what()));
        return std::nullopt;
    }
}

std::optional<StringTable> LanguageFiles::ReadDownloadedLanguageJson(const std::string& langId) const {
    const auto path = FileOf(downloadedStringsPath, langId);
    try {
        // Nothing may have been downloaded yet, so a missing file gives no table and no warning.
        return Files::Exists(path) ? ReadTable(path) : std::nullopt;
    } catch (const std::exception& error) {
        LogLocalization(LogLevel::Warning,
                        fmt::format("Failed to read downloaded file in {}: {}", path.string(), error.what()));
        return std::nullopt;
    }
}

Task<StringTable> LanguageFiles::ReadDownloadedLanguageAsync(const std::string& langId) const {
    return ReadTableOffMainThread(FileOf(downloadedStringsPath, langId));
}

// Downloaded texts win here whatever their version, unlike in `ReadLocalAndDownloadedLanguages`.
// If neither file can be read, the table is empty.
StringTable LanguageFiles::LoadMergedLocalAndRemoteStrings(const std::string& langId) const {
    StringTable table = ReadLocalLanguageJson(langId).value_or(StringTable{});
    MergeStrings(table, ReadDownloadedLanguageJson(langId).value_or(StringTable{}));
    return table;
}

}  // namespace velkor
