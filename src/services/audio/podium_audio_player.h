#pragma once

#include "services/audio/audio_manager.h"

namespace velkor {

/// The music of the podium.
struct PodiumAudioCollection : AudioCollection {
    PodiumAudioCollection() : AudioCollection({"PodiumMusic"}) {}

    SoundEvent playPodiumMusic{"PlayPodiumMusic"};
    SoundEvent stopPodiumMusic{"StopPodiumMusic"};
};

/// Starts and stops the music of the podium.
class IPodiumAudioPlayer {
public:
    virtual ~IPodiumAudioPlayer() = default;

    virtual void StartPodiumMusic() = 0;
    virtual void StopPodiumMusic() = 0;
};

/// Silent, but it still holds the collection.
class NullPodiumAudioPlayer final : public AudioPlayer<PodiumAudioCollection>, public IPodiumAudioPlayer {
public:
    void StartPodiumMusic() override {}
    void StopPodiumMusic() override {}
};

class PodiumAudioPlayer : public AudioPlayer<PodiumAudioCollection>, public IPodiumAudioPlayer {
public:
    void StartPodiumMusic() override { PostEvent(Sounds().playPodiumMusic); }
    void StopPodiumMusic() override { PostEvent(Sounds().stopPodiumMusic); }
};

}  // namespace velkor
