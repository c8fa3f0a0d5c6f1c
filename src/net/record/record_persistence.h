#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/bytes.h"
#include "engine/core/task.h"
#include "foundation/unique_id.h"

namespace velkor {

class ICarStateKeeperMap;

/// One file in the player's "MatchRecord" folder. Failures are logged.
class LocalFileRecordPersistence {
public:
    explicit LocalFileRecordPersistence(std::string_view filename);

    void Save(ByteView bytes) const;
    void Save(std::string_view text) const;
    std::optional<Bytes> Load() const;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// Dumps the map as JSON if it is the kind that keeps the local car's states.
void SaveLocalCarStates(const ICarStateKeeperMap* map, std::string_view filename);

/// Where records are shared. An empty address switches that direction off.
struct ReplayServiceData {
    std::string uploadUrl;     ///< ends in ":8080/replays"
    std::string downloadBase;  ///< ends in "velkor-drelm/replays/"

    void Fields(auto& field) {
        field("uploadUrl", uploadUrl);
        field("downloadBase", downloadBase);
    }
};

namespace RemoteFilePersistence {

/// Whether the service has stored it.
Task<bool> Upload(UniqueId matchId, UniqueId playerId, Bytes record);

/// None on any failure, such as a text that is no id.
Task<std::optional<Bytes>> Load(std::string matchId, std::string playerPublicId);

}  // namespace RemoteFilePersistence
}  // namespace velkor
