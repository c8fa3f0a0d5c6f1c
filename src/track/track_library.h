#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

struct BuiltTrack;

/// The game's tracks by scene name, each built the first time it is wanted: `Service<TrackLibrary>()`.
class TrackLibrary {
public:
    /// In alphabetical order.
    static std::vector<std::string> Names();

    /// Throws when there is no such track, or when it cannot be built.
    std::shared_ptr<const BuiltTrack> Get(std::string_view sceneName);

private:
    std::map<std::string, std::shared_ptr<const BuiltTrack>, std::less<>> _tracks;
};

}  // namespace velkor
