#pragma once

#include "engine/audio/sound_content.h"

namespace velkor {

/// Tells the current world's sound engine how to make each of the game's banks.
void RegisterSoundBanks();

SoundBankContent MakeCoreBank();
SoundBankContent MakeCarBank();
SoundBankContent MakeAbilityBank();
SoundBankContent MakeMenuBank();
SoundBankContent MakeHudBank();
SoundBankContent MakeMenuMusicBank();
SoundBankContent MakeTrackMusicBank();
SoundBankContent MakePodiumMusicBank();

}  // namespace velkor
