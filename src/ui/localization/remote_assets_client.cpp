/*
 * Asks a service which text file is current for a language, and downloads that file when its
 * version is above the stored one. DownloadLocalizationFile drives the steps: send the question,
 * check the answer, compare it with the stored metadata, ask for the caller's approval, fetch the
 * file, and store the answer as the new metadata. The text file and its metadata sit side by side
 * in the download directory, named after the language in the answer. Each early end is told to the
 * caller by a status.
 */
#include "ui/localization/remote_assets_client.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/http_client.h"
#include "foundation/module_data.h"

namespace velkor {
namespace {

using Status = RemoteAssetsClient::LocalizationStatus;
using Outcome = RemoteAssetsClient::Outcome;

constexpr int NotFoundCode = 404;

template <class... Args>
void Say(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(level, "[RemoteAssetsClient] " + fmt::format(format, std::forward<Args>(args)...));
}

/// The id comes from the service and names files.
bool IsSafeLanguageId(std::string_view id) {
    // Dots and slashes are refused, so "../x" cannot lead a file name out of the download
    // directory, while "pt-BR" passes. The parameter is unsigned because isalnum is undefined for
    // negative character values.
    return !id.empty() &&
           std::ranges::all_of(id, [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

bool IsWebAddress(std::string_view url) {
    const std::string lower = Text::ToLower(url);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

Status StatusOfFailure(const HttpResponse& answer) {
    if (answer.IsNetworkError()) {
        Say(LogLevel::Error, "Failed to get info from remote assets: {}", answer.error);
        return Status::NetworkError;
    }
    // Not found is an ordinary answer and is not logged, unlike the other failures.
    if (answer.status == NotFoundCode) return Status::NotFound;
    Say(LogLevel::Error, "Unknown error from server ({}): {}", answer.status, answer.error);
    return Status::ServerError;
}

std::optional<LocalizationInfo> ParseInfo(const std::string& body) {
    try {
        // A blank body becomes a null value, so it takes the same path as a literal null.
        const Json json = Text::IsBlank(body) ? Json() : Json::Parse(body);
        if (!json.IsNull()) {
            auto info = FromJson<LocalizationInfo>(json);
            // Thrown to the handler below, so a bad id is logged with the body like any other
            // malformed answer.
            if (!IsSafeLanguageId(info.language)) throw JsonError("not a language id", "language");
            return info;
        }
        Say(LogLevel::Error, "Failed to parse json from server");
    } catch (const JsonError& error) {
        Say(LogLevel::Error, "Failed to deserialize localization metadata: {}", error.what());
        Say(LogLevel::Error, "{}", body);
    }
    return std::nullopt;
}

bool IsNewerThanStored(const LocalizationInfo& info, const std::filesystem::path& metaPath) {
    const auto stored = Files::TryRead(metaPath);
    // Nothing stored means nothing to compare, so the download goes ahead.
    if (!stored) return true;
    try {
        const int64_t version = FromJson<LocalizationInfo>(Json::Parse(*stored)).version;
        // Stored 4 against offered 5 downloads; 5 against 5, or 6 against 5, keeps the stored
        // file.
        if (version < info.version) return true;
        Say(LogLevel::Info, "Local version is {} the remote, skipping download",
            version == info.version ? "the same as" : "larger than");
    } catch (const JsonError& error) {
        Say(LogLevel::Error, "Failed to read metadata file in: {}: {}", metaPath.string(), error.what());
        Files::Remove(metaPath);
    }
    return false;
}

/// The reason, when it fails. The old file stays until the new one has come whole.
Task<std::optional<std::string>> Fetch(std::string url, std::filesystem::path file) {
    if (!IsWebAddress(url)) co_return "not an http or https address";
    const HttpResponse response = co_await Http::Get(std::move(url));
    if (!response.IsSuccess()) co_return response.error;
    try {
        Files::Replace(file, response.body);
    } catch (const FileError& error) {
        co_return error.what();
    }
    co_return std::nullopt;
}

}  // namespace

std::string RemoteAssetsClient::StagingUrl() {
    return ModuleData::Load<RemoteAssetsData>().stagingUrl;
}

std::string RemoteAssetsClient::ProductionUrl() {
    return ModuleData::Load<RemoteAssetsData>().productionUrl;
}

std::string RemoteAssetsClient::GetLocalizationUrl(std::string_view language) const {
    // The language and project name are escaped because a character such as "&" in them would
    // start a new query parameter.
    return fmt::format("{}/api/url/localization?language={}&platform={}&buildNumber={}&projectName={}",
                       _apiUrl, Http::Escape(language), Platform, _buildNumber, Http::Escape(_projectName));
}

Task<Outcome> RemoteAssetsClient::DownloadLocalizationFile(std::string language,
                                                           std::filesystem::path downloadDirectory,
                                                           Approval onInfo, double requestTimeout) const {
    const HttpResponse answer =
        co_await Http::Send({.url = GetLocalizationUrl(language), .timeout = requestTimeout});
    if (!answer.IsSuccess()) co_return {StatusOfFailure(answer)};
    const auto info = ParseInfo(answer.body);
    if (!info) co_return {Status::ServerError};

    // Asked for "pt-BR", the service may answer "pt": the files are then pt.json and pt_meta.json,
    // and the outcome is DifferentLanguageDownloaded.
    const auto metaPath = downloadDirectory / (info->language + "_meta.json");
    if (!IsNewerThanStored(*info, metaPath)) co_return {Status::Latest};
    // An empty callback counts as approval.
    if (onInfo && !onInfo(*info)) co_return {Status::UserCancel};

    const auto path = downloadDirectory / (info->language + ".json");
    if (const auto failure = co_await Fetch(info->url, path)) {
        Say(LogLevel::Info, "Failed to download from S3: {}", *failure);
        co_return {Status::DownloadS3Error};
    }
    // Written after the texts: metadata stored first would make the next call skip a download that
    // had failed.
    Log::Guard("[RemoteAssetsClient] Failed to write the metadata file",
               [&] { Files::Replace(metaPath, answer.body); });
    co_return {
        info->language == language ? Status::SameLanguageDownloaded : Status::DifferentLanguageDownloaded,
        DownloadInfo{path, info->language}};
}

std::string_view StatusName(Status status) {
    // The order must follow the enum, whose value is the index: 2 gives "Latest". A value past the
    // end makes at() throw std::out_of_range.
    constexpr std::array Names{"SameLanguageDownloaded",
                               "DifferentLanguageDownloaded",
                               "Latest",
                               "UserCancel",
                               "NotFound",
                               "ServerError",
                               "NetworkError",
                               "DownloadS3Error"};
    return Names.at(static_cast<size_t>(status));
}

}  // namespace velkor
