/*
 * Posts the countdown's beep through an interface behind which either a sounding or a silent
 * player can stand.
 */
#pragma once

#include "services/audio/audio_manager.h"

namespace velkor {

/// The race HUD's sounds.
struct HUDAudioCollection : AudioCollection {
    HUDAudioCollection() : AudioCollection({"Hud"}) {}

    SoundEvent playCountDownBeep{"PlayCountDownBeep"};
};

/// Sounds the countdown.
class IHUDAudioPlayer {
public:
    virtual ~IHUDAudioPlayer() = default;

    virtual void PlayCountDownBeep() = 0;
};

class NullHUDAudioPlayer final : public IHUDAudioPlayer {
public:
    void PlayCountDownBeep() override {}
};

class HUDAudioPlayer : public AudioPlayer<HUDAudioCollection>, public IHUDAudioPlayer {
public:
    void PlayCountDownBeep() override { PostEvent(Sounds().playCountDownBeep); }
    // The start has no sound of its own: it posts the same event as a beep, and only the concrete
    // class offers it.
    void PlayCountDownGo() { PlayCountDownBeep(); }
};

}  // namespace velkor
