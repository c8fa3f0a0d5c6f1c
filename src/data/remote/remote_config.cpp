/*
 * Fetches a JSON document over HTTP, stores its text in the preferences and decodes records from
 * it on demand. Control runs from `Initialize` through `Download` and `RunDownload` to
 * `FinishDownload`, which stores a good document before it raises the event that ends the
 * download. The stored text is the source of truth; the object cache holds what was decoded from
 * it and is emptied whenever the text is replaced. `RemoteConfigWrapper` puts this service behind
 * `IRemoteConfig` and turns its two closing events into one awaitable result.
 */
#include "data/remote/remote_config.h"

#include "data/remote/secure_networking.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/io/preferences.h"
#include "engine/scene/time.h"
#include "foundation/info/build_info.h"
#include "foundation/info/device_info.h"
#include "foundation/module_data.h"
#include "foundation/optional_service.h"
#include "foundation/reporting/analytics.h"
#include "foundation/reporting/monitor.h"
#include "foundation/time/app_date_time.h"

namespace velkor {
namespace {

constexpr std::string_view PrefsKeyCacheData = "RemoteConfig.CacheData";
constexpr double ExpireTime = 660.0;  // s

std::string StoredDocument() {
    return Service<Preferences>().GetString(PrefsKeyCacheData);
}

void Report(std::string_view eventId, const EventParameters& parameters) {
    Monitor("RemoteConfig").LogEvent(eventId, parameters);
}

}  // namespace

IRemoteConfig& IRemoteConfig::Current() {
    return ServiceOr<IRemoteConfig, RemoteConfigWrapper>();
}

// The pause subscription doubles as the initialized flag, so it has to be kept for as long as
// repeated calls should be turned away.
void RemoteConfig::Initialize() {
    if (Initialized()) return Log::Debug("RemoteConfig lib is already initialized");
    World& world = World::Current();
    _onPause = world.PauseChanged.Subscribe([this](bool paused) {
        // Age counts from the start of the last download, even a failed one: resuming after 600 s
        // does nothing, after 661 s it downloads again.
        if (!paused && Time::RealNow() - _downloadTime > ExpireTime) Download();
    });
    // Not before the modules that start in this frame have added their parameters.
    world.Post([this] { Download(); });
}

void RemoteConfig::Download() {
    if (!_downloading) RunDownload();
}

// While a download runs, the `Download` call here returns at once; the flag makes `FinishDownload`
// drop that result and start over. Emptying the document does not raise `Changed`, so records that
// factories already hold stay in use until a new document arrives.
void RemoteConfig::ForceUpdate() {
    _downloadAgain = _downloading;
    StoreDocument("");
    Download();
}

void RemoteConfig::AddCustomParameters(std::shared_ptr<const NameValues> parameters) {
    // Collections are compared by pointer, not by content: two equal but separate ones are both
    // sent.
    if (!parameters || parameters->empty() || std::ranges::count(_customParametersList, parameters) > 0)
        return;
    _customParametersList.push_back(std::move(parameters));
}

void RemoteConfig::UpdateLocalConfig(const std::string& document) {
    if (document == StoredDocument()) return ConfigUnchanged.Raise();
    // Must come before `Changed`, because listeners call `GetRecord` from inside the event and
    // need the new text and an empty cache.
    StoreDocument(document);
    Changed.Raise();
}

std::shared_ptr<void> RemoteConfig::GetRecord(const std::string& rootElement,
                                              const IRemoteConfig::RecordType& type,
                                              std::shared_ptr<void> fallback) {
    // The type is part of the key, so one root element can be read as two record classes without
    // either getting the other's object.
    if (const auto found = _objectCache.find({rootElement, type.id}); found != _objectCache.end())
        return found->second;
    const std::string document = StoredDocument();
    if (document.empty()) return fallback;

    std::shared_ptr<void> record;
    try {
        const Json root = Json::Parse(document);
        record = type.decode(root[rootElement]);
    } catch (const JsonError& error) {
        Log::Warning("Ignoring the remote configuration of {}: {}", rootElement, error.what());
        Report("failToDeserializeResponse", {{"response", document}});
    }
    // The fallback is cached too, so an element that fails to decode is parsed and reported once
    // per document and type, not on every call. With no document stored, the fallback is returned
    // above without being cached.
    return _objectCache[{rootElement, type.id}] = record ? record : fallback;
}

Task<> RemoteConfig::RunDownload() {
    // Set ahead of the wait below, during which further `Download` calls must find a download
    // running.
    _downloading = true;
    _downloadTime = Time::RealNow();
    const ConfigAccess access = ModuleData::Load<RemoteConfigData>().access;
    const DateTime start = AppDateTime::UtcNow();
    Log::Guard("Starting a remote-configuration download", DownloadStarted);

    std::optional<SecureNetworking::Response> response;
    if (!access.productionUrl.empty()) {
        response = co_await SecureNetworking::Get(access.productionUrl, "/config", access.productionUserName,
                                                  access.productionPassword, QueryParameters());
    }
    const std::string text = response ? response->dataAsText : "";
    // A good status is not enough: a 200 reply holding an array or an HTML page counts as a
    // failure, and the stored document stays in place.
    const bool success =
        response && response->IsSuccess() && Json::TryParse(text).value_or(Json()).IsObject();
    // Listeners run inside this call, so the duration reported below includes the time they take.
    FinishDownload(success, text);

    EventParameters report{{"success", FormatValue(success)}};
    if (!success) report["response"] = text;
    report["duration"] = FormatValue((AppDateTime::UtcNow() - start).Ticks() / TimeSpan::TicksPerMillisecond);
    Report("download", report);
}

void RemoteConfig::FinishDownload(bool success, const std::string& text) {
    // Cleared first, since `Download` does nothing and `Outcome` stays empty while it is set.
    _downloading = false;
    // A forced repeat raises neither closing event for the dropped download, so whoever awaits
    // `Load` goes on waiting for the repeat. The exchange resets the request, so it is honoured
    // once.
    if (std::exchange(_downloadAgain, false)) return Download();
    _outcome = success;
    // A reader that fails must not keep the splash screen waiting for the end of the download.
    if (success) Log::Guard("Applying the remote configuration", [&] { UpdateLocalConfig(text); });
    (success ? DownloadFinished : DownloadFailed).Raise();
}

NameValues RemoteConfig::QueryParameters() const {
    NameValues query = {{"region", Region::Id()},
                        {"language", Region::Locale()},
                        {"os_v", DeviceInfo::SystemVersion()},
                        {"device_type", DeviceInfo::DeviceModel()},
                        {"adid", Analytics::AdId()},
                        {"activation_date", Analytics::ActivationDate()},
                        {"fiu", Analytics::FirstInstallId()},
                        {"fresh_install", FormatValue(Analytics::IsFirstSession())},
                        {"platform", "android"},
                        {"build_n", BuildInfo::BuildNumber()},
                        {"lib_v", std::string(ApiVersion)},
                        {"game_v", BuildInfo::AppVersion()},
                        {"bundle_id", BuildInfo::BundleIdentifier()}};
    // Custom values are appended, not merged: a name that is already in the list is sent twice.
    for (const auto& custom : _customParametersList)
        query.insert(query.end(), custom->begin(), custom->end());
    return query;
}

void RemoteConfig::StoreDocument(const std::string& document) {
    Service<Preferences>().SetString(PrefsKeyCacheData, document);
    Service<Preferences>().Save();
    // Records already handed out live on through their shared pointers; only later lookups decode
    // the new text.
    _objectCache.clear();
}

RemoteConfigWrapper::RemoteConfigWrapper() : _config(Service<RemoteConfig>()) {}

Task<bool> RemoteConfigWrapper::Load() {
    _config.Initialize();
    // Empty while a download is running or still to start, in which case the events below give the
    // answer. `Initialize` only posts its first download, so subscribing after it misses nothing.
    if (const auto outcome = _config.Outcome()) co_return *outcome;

    const TaskSource<bool> ended;
    const Subscription onSuccess = _config.DownloadFinished.Subscribe([ended] { ended.SetResult(true); });
    const Subscription onFailure = _config.DownloadFailed.Subscribe([ended] { ended.SetResult(false); });
    co_return co_await ended.GetTask();
}

std::shared_ptr<void> RemoteConfigWrapper::GetRecord(const std::string& rootElement, const RecordType& type,
                                                     std::shared_ptr<void> fallback) {
    return _config.GetRecord(rootElement, type, std::move(fallback));
}

}  // namespace velkor
