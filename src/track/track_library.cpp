/*
 * Builds tracks from their layout files and shares the results. The map holds weak pointers, so it
 * finds a track without keeping it alive; _kept holds the strong ones.
 */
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
    const auto found = _tracks.find(sceneName);
    // A track that nobody holds any more gives null here and is built again.
    std::shared_ptr<const BuiltTrack> track = found != _tracks.end() ? found->second.lock() : nullptr;
    if (!track) {
        const std::string file = fmt::format("tracks/{}.json", sceneName);
        try {
            track = std::make_shared<const BuiltTrack>(
                BuildTrack(FromJsonText<TrackLayout>(Content::Read(file))));
        } catch (const TrackLayoutError& error) {
            throw TrackLayoutError(fmt::format("{}: {}", file, error.what()));
        }
        _tracks.insert_or_assign(std::string(sceneName), track);
        if (_keepsEveryTrack) _kept.push_back(track);
    }
    // Replaces the track kept before, which is let go after the new one has been built.
    if (!_keepsEveryTrack) _kept = {track};
    return track;
}

}  // namespace velkor
