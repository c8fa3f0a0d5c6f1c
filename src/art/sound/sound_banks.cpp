/*
 * Gives the sound engine a name for each bank together with the function that makes it, rather
 * than a finished bank, so a new bank needs its own line here.
 */
#include "art/sound/sound_banks.h"

#include "engine/audio/sound_engine.h"

namespace velkor {

void RegisterSoundBanks() {
    SoundEngine& engine = Service<SoundEngine>();
    engine.RegisterBank("Core", MakeCoreBank);
    engine.RegisterBank("Car", MakeCarBank);
    engine.RegisterBank("Abilities", MakeAbilityBank);
    engine.RegisterBank("Menu", MakeMenuBank);
    engine.RegisterBank("Hud", MakeHudBank);
    engine.RegisterBank("MenuMusic", MakeMenuMusicBank);
    engine.RegisterBank("TrackMusic", MakeTrackMusicBank);
    engine.RegisterBank("PodiumMusic", MakePodiumMusicBank);
}

}  // namespace velkor
