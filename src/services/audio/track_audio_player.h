/*
 * Posts the start and stop events of the race music, through an interface that a silent class
 * implements as well.
 */
#pragma once

#include "services/audio/audio_manager.h"

namespace velkor {

/// The music of a race.
struct TrackAudioCollection : AudioCollection {
    TrackAudioCollection() : AudioCollection({"TrackMusic"}) {}

    SoundEvent playTrackMusic{"PlayTrackMusic"};
    SoundEvent stopTrackMusic{"StopTrackMusic"};
};

/// Starts and stops the music of a race.
class ITrackAudioPlayer {
public:
    virtual ~ITrackAudioPlayer() = default;

    virtual void StartTrackMusic() = 0;
    virtual void StopTrackMusic() = 0;
};

// Derives from the interface alone, so it does not bring in the collection, and callers can start
// and stop music without checking which player they hold.
class NullTrackAudioPlayer final : public ITrackAudioPlayer {
public:
    void StartTrackMusic() override {}
    void StopTrackMusic() override {}
};

class TrackAudioPlayer : public AudioPlayer<TrackAudioCollection>, public ITrackAudioPlayer {
public:
    void StartTrackMusic() override { PostEvent(Sounds().playTrackMusic); }
    void StopTrackMusic() override { PostEvent(Sounds().stopTrackMusic); }
};

}  // namespace velkor
