/*
 * Fills and changes the camera presets. Every write goes through Set, which raises
 * OnConfigUpdated, so Setup announces 3 presets of 6 values in 18 events. The constructor runs
 * Setup too, before anyone can have connected.
 */
#include "data/tuning/camera_config.h"

namespace velkor {

namespace {

// The same six numbers as the defaults in Config, which a new map entry holds until SetAll has
// filled it.
constexpr CameraConfig::Config BehindHighPreset = {.distance = 14.0f,
                                                   .height = 21.0f,
                                                   .lookAtHeight = 5.0f,
                                                   .rotationSnapTime = 0.75f,
                                                   .minFOV = 60.0f,
                                                   .maxFOV = 70.0f};
constexpr CameraConfig::Config BehindLowPreset = {.distance = 4.0f,
                                                  .height = 1.98f,
                                                  .lookAtHeight = 1.39f,
                                                  .rotationSnapTime = 0.225f,
                                                  .minFOV = 56.0f,
                                                  .maxFOV = 72.0f};
constexpr CameraConfig::Config FixedPreset = {.distance = 5.0f,
                                              .height = 3.0f,
                                              .lookAtHeight = 2.5f,
                                              .rotationSnapTime = 0.3f,
                                              .minFOV = 90.0f,
                                              .maxFOV = 100.0f};

}  // namespace

void CameraConfig::Setup() {
    SetAll(GameplayCameraType::BehindHigh, BehindHighPreset);
    SetAll(GameplayCameraType::BehindLow, BehindLowPreset);
    SetAll(GameplayCameraType::Fixed, FixedPreset);
}

void CameraConfig::Set(GameplayCameraType rig, float Config::* setting, float value) {
    // Creates the entry on first use. Later calls find the same one, and a std::map never moves
    // its entries, so references to a preset stay valid.
    Config& preset = _configs[rig];
    preset.*setting = value;
    OnConfigUpdated.Raise(preset);
}

void CameraConfig::SetAll(GameplayCameraType rig, const Config& preset) {
    // A field added to Config must be listed here too, or Setup won't restore it. Listeners see
    // the preset change one value at a time: at the first event only the distance is new.
    for (const auto setting : {&Config::distance, &Config::height, &Config::lookAtHeight,
                               &Config::rotationSnapTime, &Config::minFOV, &Config::maxFOV}) {
        Set(rig, setting, preset.*setting);
    }
}

}  // namespace velkor
