/*
 * Backs the static volume and event functions, so callers need no player of their own. Volumes are
 * read and written as global values, while events go through the one player that OnStart
 * registers; until there is one, Post drops them.
 */
#include "services/audio/core_audio_player.h"

#include "engine/math/scalar.h"

namespace velkor {
namespace {

struct FirstStarted {
    Ref<CoreAudioPlayer> player;
};

}  // namespace

CoreAudioPlayer* CoreAudioPlayer::Instance() {
    return Service<FirstStarted>().player.Get();
}

int CoreAudioPlayer::MusicVolume() {
    return RoundToInt(AudioManager::GetGlobalValue(Sounds().musicVolume));
}

void CoreAudioPlayer::SetMusicVolume(int volume) {
    AudioManager::SetGlobalValue(Sounds().musicVolume, static_cast<float>(volume));
}

int CoreAudioPlayer::SfxVolume() {
    return RoundToInt(AudioManager::GetGlobalValue(Sounds().sfxVolume));
}

void CoreAudioPlayer::SetSfxVolume(int volume) {
    AudioManager::SetGlobalValue(Sounds().sfxVolume, static_cast<float>(volume));
}

void CoreAudioPlayer::Post(const SoundEvent& event) {
    if (CoreAudioPlayer* player = Instance()) player->PostEvent(event);
}

void CoreAudioPlayer::OnStart() {
    AudioPlayer::OnStart();
    // Must run before the assignment below: it keeps a later player from replacing the first.
    if (Instance()) return Destroy();
    Service<FirstStarted>().player = this;
}

}  // namespace velkor
