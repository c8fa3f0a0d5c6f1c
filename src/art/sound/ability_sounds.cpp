/*
 * Synthesizes the sounds of three abilities and gathers them in one bank. Each ability gets a
 * one-off sound for its cast, another for its deployment, and a loop for the car it affects. The
 * clips come from functions that work out one sample at a time; their noise sources, oscillators
 * and filters live outside the lambda, because they carry their state from sample to sample.
 */
#include "art/sound/sound_banks.h"
#include "art/sound/synth.h"

namespace velkor {
namespace {

using namespace synth;

/// Air that rushes from one pitch to another.
SoundClip Whoosh(float seconds, float fromPitch, float toPitch) {
    Noise noise;
    Filter air;
    return OneShot(seconds, [&](float time) {
        const float t = time / seconds;
        // The root moves the peak of the half sine forward to a quarter of the length, so a whoosh
        // of 0.35 s is loudest after about 0.09 s and then dies away slowly. It is silent at both
        // ends.
        return air.Band(noise(), std::lerp(fromPitch, toPitch, t), 2.0f) *
               std::sin(Tau / 2.0f * std::sqrt(t));
    });
}

SoundClip Ignition() {
    Noise noise;
    Oscillator boom;
    Filter blast;
    return OneShot(0.8f, [&](float time) {
        return boom.Sine(45.0f + 80.0f * std::exp(-time * 14.0f)) * Pluck(time, 0.004f, 0.16f) +
               1.6f * blast.Low(noise(), 700.0f + 4200.0f * std::exp(-time * 5.0f)) *
                   Pluck(time, 0.02f, 0.2f);
    });
}

SoundClip Jet() {
    Noise noise;
    Filter roar, hiss;
    Oscillator turbine;
    return Loop(2.0f, [&](float) {
        return 3.0f * roar.Low(noise(), 330.0f) + 0.45f * hiss.Band(noise(), 3000.0f, 1.2f) +
               0.03f * turbine.Sine(1850.0f);
    });
}

SoundClip Charge() {
    constexpr float Seconds = 0.5f;
    Oscillator whine, flutter;
    return OneShot(Seconds, [&](float time) {
        const float t = time / Seconds;
        // The loudness grows with t, so the whine breaks off at its loudest, at 1740 Hz. The
        // flutter swings the level between 0.4 and 1 times that.
        return whine.Sine(240.0f + 1500.0f * t * t) * t * (0.7f + 0.3f * flutter.Sine(18.0f + 40.0f * t));
    });
}

SoundClip Discharge() {
    Oscillator zap, boom;
    Filter sweep;
    return OneShot(1.0f, [&](float time) {
        // One decay drives both the pitch of the saw and the filter above it, so they sink
        // together, from 1360 and 5300 Hz at the start.
        const float fall = std::exp(-time * 7.0f);
        return sweep.Low(zap.Saw(60.0f + 1300.0f * fall), 300.0f + 5000.0f * fall, 3.0f) *
                   Pluck(time, 0.003f, 0.2f) +
               boom.Sine(52.0f) * Pluck(time, 0.01f, 0.25f);
    });
}

SoundClip ShortCircuit() {
    Noise noise;
    Oscillator hum;
    Filter arcing, tone;
    return Loop(1.0f, [&](float) {
        // Slow noise, amplified and capped at 1, acts as a ragged switch: full on once it exceeds
        // 0.025, with short gaps where it passes through zero.
        const float arc = std::min(1.0f, 40.0f * std::abs(arcing.Low(noise(), 25.0f)));
        return tone.Band(hum.Saw(110.0f) + 0.5f * noise(), 1400.0f, 1.0f) * arc;
    });
}

/// Pieces of steel that land one after another.
SoundClip Clatter(int pieces) {
    // The fixed seed gives the same clatter on every run, and the short clip has the same first
    // two pieces as the long one.
    Random random(3);
    // The eighth piece starts after at most 0.38 s and rings for 0.25 s, which ends within the 0.7
    // s. Ten pieces could run over.
    Signal all(SampleCount(0.7f));
    for (int piece = 0; piece < pieces; ++piece) {
        const float pitch = random.Range(1500.0f, 3300.0f);
        Oscillator first, second;
        const Signal clink = Generate(0.25f, [&](float time) {
            return (first.Sine(pitch) + 0.6f * second.Sine(pitch * 2.41f)) * Pluck(time, 0.001f, 0.035f);
        });
        MixInto(all, Tapered(clink), 0.05f * static_cast<float>(piece) + random.Range(0.0f, 0.03f),
                random.Range(0.5f, 1.0f));
    }
    return ToClip({all});
}

SoundClip FlatTyre() {
    Noise noise;
    Filter flap, leak;
    return Loop(1.0f, [&](float time) {
        // Twelve flaps a second fit a whole number of times into the loop of one second, so the
        // rhythm holds across the seam.
        const float sinceFlap = std::fmod(time, 1.0f / 12.0f);
        return 8.0f * flap.Low(noise(), 260.0f) * Pluck(sinceFlap, 0.003f, 0.02f) +
               0.2f * leak.Band(noise(), 5200.0f, 1.5f);
    });
}

void AddAbility(SoundBankContent& bank, const std::string& name, SoundClip cast, SoundClip deploy,
                SoundClip affected) {
    AddSound(bank, name + "Cast", {.layers = {{std::move(cast), 0.3f}}, .spatial = true});
    AddSound(bank, name + "Deploy", {.layers = {{std::move(deploy), 0.55f}}, .spatial = true});
    AddSound(bank, name + "Affected",
             {.layers = {{std::move(affected), 0.42f}},
              .loops = true,
              .spatial = true,
              .fadeInSeconds = 0.05f,
              .fadeOutSeconds = 0.35f});
}

}  // namespace

SoundBankContent MakeAbilityBank() {
    SoundBankContent bank;
    AddAbility(bank, "Nitro", Whoosh(0.35f, 900.0f, 4500.0f), Ignition(), Jet());
    AddAbility(bank, "Emp", Charge(), Discharge(), ShortCircuit());
    AddAbility(bank, "Spikes", Clatter(2), Clatter(8), FlatTyre());
    return bank;
}

}  // namespace velkor
