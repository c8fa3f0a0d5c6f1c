#pragma once

#include "data/tuning/camera_config.h"
#include "engine/core/event.h"

namespace velkor {

/// How the player likes the race camera. Kept while the game runs, and not saved: the head bob is off on
/// each launch.
class CameraSettings {
public:
    bool EnableCameraBobHead() const { return _enableCameraBobHead; }
    /// Raises its event on every write, also with the value it already has.
    void SetEnableCameraBobHead(bool enabled) { OnCameraBobChanged(_enableCameraBobHead = enabled); }

    Event<bool> OnCameraBobChanged;
    /// The player picked another race camera.
    Event<GameplayCameraType> OnGameplayCameraChanged;

private:
    bool _enableCameraBobHead = false;
};

}  // namespace velkor
