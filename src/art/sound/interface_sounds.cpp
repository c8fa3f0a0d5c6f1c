/*
 * Synthesises the short sounds of the menus and the HUD, and sets up the events that mute and
 * unmute the buses. Each bank maker fills an empty bank, mostly through AddCue, with clips that
 * Chime or Beep build from oscillators and decaying envelopes. The clips come out scaled to the
 * same peak, so the gain given to AddCue sets how loud one cue is against another.
 */
#include "art/sound/sound_banks.h"
#include "art/sound/synth.h"

namespace velkor {
namespace {

using namespace synth;

/// Soft bell notes, one after another.
SoundClip Chime(std::initializer_list<int> notes, float gap, float decay) {
    // After six decays the envelope is down to about 0.25%, so the taper has little left to cut.
    const float ringSeconds = 6.0f * decay;
    // Leaves a spare gap after the last note's tail. In a shorter buffer MixInto would wrap that
    // tail onto the first note.
    Signal all(SampleCount(gap * static_cast<float>(notes.size()) + ringSeconds));
    float start = 0.0f;
    for (const int note : notes) {
        const float pitch = Note(note);
        Oscillator tone, shine;
        const Signal bell = Generate(ringSeconds, [&](float time) {
            return tone.Sine(pitch) * Pluck(time, 0.002f, decay) +
                   0.3f * shine.Sine(2.0f * pitch) * Pluck(time, 0.002f, decay / 2.0f);
        });
        MixInto(all, Tapered(bell), start);
        start += gap;
    }
    return ToClip({all});
}

SoundClip Beep() {
    // The envelope is still near 47% after 0.3 s, so it is the taper in OneShot that ends the beep
    // without a click.
    Oscillator tone, edge;
    return OneShot(0.3f, [&](float time) {
        return (tone.Sine(Note(81)) + 0.18f * edge.Sine(3.0f * Note(81))) * Pluck(time, 0.004f, 0.4f);
    });
}

}  // namespace

SoundBankContent MakeCoreBank() {
    using enum SoundAction::Kind;
    using enum SoundBus;
    SoundBankContent bank;
    AddCue(bank, "TestSfxVolume", Chime({76, 83}, 0.07f, 0.06f), 0.4f);
    for (const auto& [verb, kind] : {std::pair{"Mute", Mute}, {"Unmute", Unmute}}) {
        const SoundAction music{.kind = kind, .bus = Music};
        const SoundAction effects{.kind = kind, .bus = Effects};
        // One event may carry several actions: "MuteAll" mutes both buses, "MuteMusic" just one.
        bank.events[verb + std::string("All")] = {music, effects};
        bank.events[verb + std::string("Music")] = {music};
        bank.events[verb + std::string("Sfx")] = {effects};
    }
    return bank;
}

SoundBankContent MakeMenuBank() {
    SoundBankContent bank;
    AddCue(bank, "MainClick", Chime({81}, 0.0f, 0.022f), 0.35f);
    AddCue(bank, "MainClickMinor", Chime({88}, 0.0f, 0.012f), 0.22f);
    AddCue(bank, "MainToggle", Chime({79, 86}, 0.035f, 0.014f), 0.3f);
    AddCue(bank, "MainStart", Chime({69, 76, 81, 88}, 0.055f, 0.09f), 0.42f);
    AddCue(bank, "MainSelectCars", Chime({64, 76}, 0.05f, 0.05f), 0.36f);
    AddCue(bank, "MainBack", Chime({79, 72}, 0.045f, 0.025f), 0.32f);
    AddCue(bank, "MainStore", Chime({76, 79, 84}, 0.05f, 0.05f), 0.34f);
    AddCue(bank, "MainStoreBuy", Chime({83, 88}, 0.08f, 0.13f), 0.4f);
    return bank;
}

SoundBankContent MakeHudBank() {
    SoundBankContent bank;
    AddCue(bank, "PlayCountDownBeep", Beep(), 0.36f);
    return bank;
}

}  // namespace velkor
