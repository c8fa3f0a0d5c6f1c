#pragma once

#include "services/audio/audio_manager.h"

namespace velkor {

/// The volumes and the mutes.
struct CoreAudioCollection : AudioCollection {
    CoreAudioCollection() : AudioCollection({"Core"}, AudioBanksLoadType::Sync) {}

    SoundEvent testSfxVolume{"TestSfxVolume"};
    SoundRtpc musicVolume{"MusicVolume"};
    SoundRtpc sfxVolume{"SfxVolume"};
    SoundEvent muteAll{"MuteAll"};
    SoundEvent muteMusic{"MuteMusic"};
    SoundEvent muteSfx{"MuteSfx"};
    SoundEvent unmuteAll{"UnmuteAll"};
    SoundEvent unmuteMusic{"UnmuteMusic"};
    SoundEvent unmuteSfx{"UnmuteSfx"};
};

/// The controls over all sound. The first one that starts serves the world, and any other removes itself.
class CoreAudioPlayer : public AudioPlayer<CoreAudioCollection> {
public:
    /// Null until one has started.
    static CoreAudioPlayer* Instance();

    /// Volumes run from 0 to 100.
    static int MusicVolume();
    static void SetMusicVolume(int volume);
    static int SfxVolume();
    static void SetSfxVolume(int volume);

    static void TestSfx() { Post(Sounds().testSfxVolume); }
    static void MuteAll() { Post(Sounds().muteAll); }
    static void MuteMusic() { Post(Sounds().muteMusic); }
    static void MuteSfx() { Post(Sounds().muteSfx); }
    static void UnmuteAll() { Post(Sounds().unmuteAll); }
    static void UnmuteMusic() { Post(Sounds().unmuteMusic); }
    static void UnmuteSfx() { Post(Sounds().unmuteSfx); }

private:
    static void Post(const SoundEvent& event);

    void OnStart() override;
};

}  // namespace velkor
