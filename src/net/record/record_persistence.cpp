/*
 * Moves match records as plain bytes between memory, a local file and an HTTP service. The local
 * side works synchronously and turns a failure into a log entry. The remote side consists of
 * coroutines that load the service's addresses on each call and tell of failure through their
 * result. Both ids travel in the upload's parameters and in the download address.
 */
#include "net/record/record_persistence.h"

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/http_client.h"
#include "engine/io/user_folders.h"
#include "foundation/module_data.h"
#include "net/record/match_record.h"
#include "race/match/car_state_keeper_map.h"

namespace velkor {
namespace {

/// The record's names for the service: "PlayerId", then "MatchId".
std::string GetFileParamsString(UniqueId matchId, UniqueId playerId) {
    return Json::Object({{"PlayerId", ToJson(playerId)}, {"MatchId", ToJson(matchId)}}).Dump();
}

// The address is taken by value because the coroutine's frame must own it across the wait. Only a
// status of exactly 200 counts, so a 204 or a redirect yields none.
Task<std::optional<Bytes>> DownloadFile(std::string url) {
    const HttpResponse response = co_await Http::Get(url);
    if (response.error.empty() && response.status == 200)
        co_return Bytes(response.body.begin(), response.body.end());
    Log::Warning("[Metagame] S3 download failed {} code: {}", response.error, response.status);
    co_return std::nullopt;
}

}  // namespace

LocalFileRecordPersistence::LocalFileRecordPersistence(std::string_view filename)
    : _path(Service<UserFolders>().Data() / "MatchRecord" / filename) {}

void LocalFileRecordPersistence::Save(ByteView bytes) const {
    Save(std::string(bytes.begin(), bytes.end()));
}

void LocalFileRecordPersistence::Save(std::string_view text) const {
    Log::Guard("Cannot save the record", [&] { Files::Replace(_path, text); });
}

std::optional<Bytes> LocalFileRecordPersistence::Load() const {
    std::optional<Bytes> bytes;
    // If the read throws, `bytes` has not been filled yet, so the caller gets none and not an
    // empty record.
    Log::Guard("Cannot load the record", [&] {
        const std::string content = Files::ReadRegular(_path, MatchRecord::MaxBytes);
        bytes.emplace(content.begin(), content.end());
    });
    return bytes;
}

void SaveLocalCarStates(const ICarStateKeeperMap* map, std::string_view filename) {
    // A null map or a map of another kind fails the cast, and then no file is touched.
    if (const auto* local = dynamic_cast<const LocalCarStateKeeperMap*>(map))
        LocalFileRecordPersistence(filename).Save(ToJsonText(*local));
}

Task<bool> RemoteFilePersistence::Upload(UniqueId matchId, UniqueId playerId, Bytes record) {
    const std::string url = ModuleData::Load<ReplayServiceData>().uploadUrl;
    if (url.empty()) co_return false;

    Log::Info("Start uploading file");
    std::vector<HttpFormPart> form{{"params", GetFileParamsString(matchId, playerId)},
                                   {"match", std::string(record.begin(), record.end())}};
    const HttpResponse response = co_await Http::PostForm(url, std::move(form));
    // Integer division accepts the whole 2xx range: 201 / 100 is 2, while 302 / 100 is 3.
    const bool stored = response.error.empty() && response.status / 100 == 2;
    if (stored) {
        Log::Info("Successfully created replay data. Code: {}", response.status);
    } else {
        Log::Error("Failed to send replay data. Error: {}", response.status);
    }
    co_return stored;
}

Task<std::optional<Bytes>> RemoteFilePersistence::Load(std::string matchId, std::string playerPublicId) {
    const std::string base = ModuleData::Load<ReplayServiceData>().downloadBase;
    const auto match = UniqueId::TryParse(matchId);
    const auto player = UniqueId::TryParse(playerPublicId);
    if (base.empty() || !match || !player) co_return std::nullopt;

    Log::Info("Downloading replay");
    // Nothing is put between the base and the match id, so the base must end in its own separator.
    co_return co_await DownloadFile(fmt::format("{}{}-{}", base, *match, *player));
}

}  // namespace velkor
