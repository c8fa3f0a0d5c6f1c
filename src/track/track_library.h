#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

struct BuiltTrack;

/// The game's tracks by scene name, each built when it is wanted: `Service<TrackLibrary>()`. It keeps the
/// track last wanted, which is the one in use or the next, and any other that somebody still holds; so a game
/// that has left a track holds none of it.
class TrackLibrary {
public:
    /// In alphabetical order.
    static std::vector<std::string> Names();

    /// Throws when there is no such track, or when it cannot be built.
    std::shared_ptr<const BuiltTrack> Get(std::string_view sceneName);

    /// From now on keeps every track that it builds, as a server does, which races on all of them.
    void KeepEveryTrack() { _keepsEveryTrack = true; }

private:
    std::map<std::string, std::weak_ptr<const BuiltTrack>, std::less<>> _tracks;
    std::vector<std::shared_ptr<const BuiltTrack>> _kept;
    bool _keepsEveryTrack = false;
};

}  // namespace velkor
