#pragma once

#include <string>

#include "foundation/unique_id.h"

namespace velkor {

/// One track of the catalogue: what to load for it and how lists show it.
struct TrackData {
    UniqueId id;
    std::string trackTitle;
    std::string sceneName;            ///< the scene that holds the track's art
    std::string trackControllerName;  ///< template name
    std::string surfacesName;         ///< resource name of the surface grid
    std::string thumbnail;            ///< sprite name
    std::string background;           ///< sprite name
    bool isSinglePlayer = false;      ///< a local match adds no bots
    bool hasAsphalt = false;
    bool hasMud = false;
    bool isInverted = false;
    std::string trackAudioPlayer;  ///< template name

    UniqueId GetUniqueId() const { return id; }

    void Fields(auto& field) {
        field("id", id);
        field("trackTitle", trackTitle);
        field("sceneName", sceneName);
        field("trackControllerName", trackControllerName);
        field("surfacesName", surfacesName);
        field("thumbnail", thumbnail);
        field("background", background);
        field("isSinglePlayer", isSinglePlayer);
        field("hasAsphalt", hasAsphalt);
        field("hasMud", hasMud);
        field("isInverted", isInverted);
        field("trackAudioPlayer", trackAudioPlayer);
    }
};

}  // namespace velkor
