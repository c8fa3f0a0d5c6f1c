#pragma once

#include <map>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace velkor {

/// `Fixed` is the top-down camera.
enum class GameplayCameraType { Fixed, BehindHigh, BehindLow };
VELKOR_ENUM_NAMES(GameplayCameraType, Fixed, BehindHigh, BehindLow);

/// Under the top-down camera every car is seen from as far, and the steering arrow shows.
constexpr bool IsFromTop(GameplayCameraType type) {
    return type == GameplayCameraType::Fixed;
}

/// The presets of the race cameras, which can be tuned while they run. A world has one:
/// `Service<CameraConfig>()`.
class CameraConfig {
public:
    struct Config {
        float distance = 14.0f;          ///< m behind the target
        float height = 21.0f;            ///< m
        float lookAtHeight = 5.0f;       ///< m
        float rotationSnapTime = 0.75f;  ///< s to follow the target's rotation
        float minFOV = 60.0f;            ///< degrees at rest
        float maxFOV = 70.0f;            ///< degrees at speed
    };

    CameraConfig() { Setup(); }

    /// Raised for each value that is set, with the preset that holds it.
    Event<const Config&> OnConfigUpdated;

    /// Puts every preset back to its shipped values.
    void Setup();

    const std::map<GameplayCameraType, Config>& Configs() const { return _configs; }
    const Config& operator[](GameplayCameraType rig) const { return _configs.at(rig); }

    /// For example `Set(GameplayCameraType::BehindLow, &Config::height, 2.5f)`.
    void Set(GameplayCameraType rig, float Config::* setting, float value);

private:
    void SetAll(GameplayCameraType rig, const Config& preset);

    std::map<GameplayCameraType, Config> _configs;
};

}  // namespace velkor
