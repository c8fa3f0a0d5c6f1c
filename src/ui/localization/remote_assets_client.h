#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/task.h"

namespace velkor {

/// The settings of the service that hands out newer texts.
struct RemoteAssetsData {
    std::string stagingUrl;
    std::string productionUrl;
    std::string projectName;

    void Fields(auto& field) {
        field("stagingUrl", stagingUrl);
        field("productionUrl", productionUrl);
        field("projectName", projectName);
    }
};

/// The service's answer: which file is current for a language.
struct LocalizationInfo {
    std::string url;
    std::string language;  ///< may differ from the one asked for
    int64_t version = 0;
    int64_t assetSize = 0;
    std::map<std::string, std::string> metadata;

    void Fields(auto& field) {
        field("url", url);
        field("language", language);
        field("version", version);
        field("assetSize", assetSize);
        field("metadata", metadata);
    }
};

/// Asks the remote-assets service for a language's current file, and downloads it.
class RemoteAssetsClient {
public:
    static constexpr std::string_view Platform = "android";

    enum class LocalizationStatus {
        SameLanguageDownloaded,
        DifferentLanguageDownloaded,
        Latest,
        UserCancel,
        NotFound,
        ServerError,
        NetworkError,
        DownloadS3Error,
    };

    struct DownloadInfo {
        std::filesystem::path path;
        std::string language;
    };

    struct Outcome {
        LocalizationStatus status = LocalizationStatus::ServerError;
        std::optional<DownloadInfo> download;  ///< when a file was written
    };

    /// May refuse a download by returning false.
    using Approval = std::function<bool(const LocalizationInfo&)>;

    static std::string StagingUrl();
    static std::string ProductionUrl();

    RemoteAssetsClient(std::string apiUrl, std::string projectName, int64_t buildNumber)
        : _buildNumber(buildNumber), _projectName(std::move(projectName)), _apiUrl(std::move(apiUrl)) {}

    std::string GetLocalizationUrl(std::string_view language) const;
    /// The time-out, in seconds, is for the question alone. The client need not outlive the task.
    Task<Outcome> DownloadLocalizationFile(std::string language, std::filesystem::path downloadDirectory,
                                           Approval onInfo, double requestTimeout) const;

private:
    int64_t _buildNumber;
    std::string _projectName;
    std::string _apiUrl;
};

std::string_view StatusName(RemoteAssetsClient::LocalizationStatus status);

}  // namespace velkor
