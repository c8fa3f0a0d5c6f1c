#include "track/track_library.h"

#include <fmt/core.h>

#include "engine/io/content.h"
#include "engine/io/json_mapping.h"
#include "track/builder/track_builder.h"

namespace velkor {

std::vector<std::string> TrackLibrary::Names() {
    std::vector<std::string> names = Content::List("tracks", ".json");
    for (std::string& name : names) name = std::filesystem::path(name).stem();
    return names;
}

std::shared_ptr<const BuiltTrack> TrackLibrary::Get(std::string_view sceneName) {
    if (const auto found = _tracks.find(sceneName); found != _tracks.end()) return found->second;

    const std::string file = fmt::format("tracks/{}.json", sceneName);
    try {
        auto track =
            std::make_shared<const BuiltTrack>(BuildTrack(FromJsonText<TrackLayout>(Content::Read(file))));
        return _tracks.emplace(sceneName, std::move(track)).first->second;
    } catch (const TrackLayoutError& error) {
        throw TrackLayoutError(fmt::format("{}: {}", file, error.what()));
    }
}

}  // namespace velkor
