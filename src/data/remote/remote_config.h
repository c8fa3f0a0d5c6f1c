#pragma once

#include <map>

#include "data/remote/i_remote_config.h"
#include "engine/io/http.h"

namespace velkor {

/// Where the remote-configuration services are. Downloads use the production one, and fail at once when it
/// has no address.
struct ConfigAccess {
    std::string productionUrl;
    std::string productionUserName;
    std::string productionPassword;
    std::string stagingUrl;
    std::string stagingUserName;
    std::string stagingPassword;

    void Fields(auto& field) {
        field("productionUrl", productionUrl);
        field("productionUserName", productionUserName);
        field("productionPassword", productionPassword);
        field("stagingUrl", stagingUrl);
        field("stagingUserName", stagingUserName);
        field("stagingPassword", stagingPassword);
    }
};

struct RemoteConfigData {
    ConfigAccess access;

    void Fields(auto& field) { field("Access", access); }
};

/// Downloads the remote document, keeps it in the preferences and decodes its records. Until a download
/// succeeds, they come from the previous run's document. Reach it as `Service<RemoteConfig>()`.
class RemoteConfig {
public:
    static constexpr std::string_view ApiVersion = "2.1.0";

    /// Downloads in the next frame, and again whenever the game resumes with a stale document.
    void Initialize();
    bool Initialized() const { return static_cast<bool>(_onPause); }

    /// Does nothing while a download is running.
    void Download();
    /// Forgets the document and downloads again, after the running download if there is one.
    void ForceUpdate();
    /// How the last download ended; nothing before the first has, or while one is running.
    std::optional<bool> Outcome() const { return _downloading ? std::nullopt : _outcome; }

    /// Every later download sends whatever the collection then holds.
    void AddCustomParameters(std::shared_ptr<const NameValues> parameters);

    /// Takes the text of a JSON object as the document.
    void UpdateLocalConfig(const std::string& document);

    std::shared_ptr<void> GetRecord(const std::string& rootElement, const IRemoteConfig::RecordType& type,
                                    std::shared_ptr<void> fallback);

    Event<> DownloadStarted;
    Event<> Changed;  ///< before `DownloadFinished`
    Event<> ConfigUnchanged;
    Event<> DownloadFinished;
    Event<> DownloadFailed;

private:
    Task<> RunDownload();
    void FinishDownload(bool success, const std::string& text);
    NameValues QueryParameters() const;
    void StoreDocument(const std::string& document);

    bool _downloading = false;
    bool _downloadAgain = false;
    std::optional<bool> _outcome;
    double _downloadTime = 0.0;  ///< s of real time at which the last download began
    std::vector<std::shared_ptr<const NameValues>> _customParametersList;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> _objectCache;
    Subscription _onPause;
};

/// The game's view of its world's `RemoteConfig`.
class RemoteConfigWrapper final : public IRemoteConfig {
public:
    RemoteConfigWrapper();

    Task<bool> Load() override;
    std::shared_ptr<void> GetRecord(const std::string& rootElement, const RecordType& type,
                                    std::shared_ptr<void> fallback) override;
    const Event<>& Changed() const override { return _config.Changed; }

private:
    RemoteConfig& _config;
};

}  // namespace velkor
