/*
 * Synthesizes the sounds of a car and gathers them in one bank: engine, tyres on five surfaces,
 * drift, wind, scrapes, impacts and gear shifts. Clips are generated sample by sample, then
 * wrapped in layers whose gain and pitch follow named parameters such as EngineRpm. These names
 * and the sound names are plain strings, so they must match those used by the code that sets them.
 * The continuous sounds go through CarLoop, while impacts and gear shifts play once.
 */
#include <array>

#include "art/sound/sound_banks.h"
#include "art/sound/synth.h"

namespace velkor {
namespace {

using namespace synth;

/// The engine's clips are made at this speed, and pitched from there.
constexpr float ClipRpm = 3600.0f;

// In each point, x is a value of the parameter and y the gain or pitch that belongs to it.
SoundResponse Follows(std::string parameter, std::initializer_list<Vector2> points) {
    return {std::move(parameter), Curve::Polyline(points)};
}

/// Six cylinders that fire a little unevenly into a resonant exhaust. `load` (0 to 1) opens it up.
SoundClip Engine(float load) {
    constexpr std::array Strengths{1.0f, 0.72f, 0.9f, 0.62f, 0.96f, 0.78f};
    // Each cylinder fires once in two turns of the crank: 3600 / 120 = 30 rounds a second, times
    // six, makes 180 firings. The loop of 2 s then holds 60 whole rounds, so the uneven pattern
    // closes at the seam. Another ClipRpm or loop length must keep that number whole.
    constexpr float FiringsPerSecond = ClipRpm / 120.0f * Strengths.size();
    Noise noise;
    Filter body, pipe, rasp, muffler, rumble;
    Oscillator crank;
    return Loop(2.0f, [&](float time) {
        const float firings = time * FiringsPerSecond;
        // Counted in firings and not in seconds, from 0 to 1, so the lengths given to Pluck are
        // shares of the gap: 0.06 is about 0.33 ms.
        const float sinceFiring = firings - std::floor(firings);
        const float pulse =
            Strengths[static_cast<size_t>(firings) % Strengths.size()] * Pluck(sinceFiring, 0.06f, 0.22f);
        const float exhaust = pulse * (1.0f + 0.3f * noise());
        const float mix =
            2.4f * body.Band(exhaust, 150.0f, 1.4f) + (0.7f + load) * pipe.Band(exhaust, 560.0f, 2.5f) +
            load * rasp.Band(exhaust, 1700.0f, 1.8f) + 0.22f * crank.Sine(FiringsPerSecond / 2.0f);
        // Load drives the signal harder into the tanh, by 2.8 instead of 1, and raises the cut-off
        // from 900 to 3700 Hz, so a loaded engine sounds both rougher and brighter.
        return muffler.Low(rumble.High(std::tanh(mix * (1.0f + 1.8f * load)), 30.0f),
                           900.0f + 2800.0f * load);
    });
}

SoundClip TyreSqueal() {
    Noise noise;
    Filter low, high, waver, road;
    return Loop(2.0f, [&](float) {
        // Both bands take their pitch from the same slow noise and so waver together, always 1.52
        // apart.
        const float pitch = 980.0f + 2600.0f * waver.Low(noise(), 14.0f);
        return low.Band(noise(), pitch, 45.0f) + 0.5f * high.Band(noise(), pitch * 1.52f, 60.0f) +
               0.05f * road.Low(noise(), 700.0f);
    });
}

/// Noise below `cutOff`, with `grit` stones a second rattling in it.
SoundClip Rolling(float cutOff, float grit) {
    Noise noise;
    Filter rumble, stones;
    return Loop(2.0f, [&](float) {
        // The threshold is one sample's share of a second, which keeps the rate of stones
        // independent of the sample rate. With a grit of 0 the test cannot pass, so tarmac has no
        // stones.
        const float stone = std::abs(noise()) < grit * SampleSeconds ? 5.0f * noise() : 0.0f;
        return rumble.Low(noise(), cutOff) + stones.Band(stone, 2200.0f, 1.5f);
    });
}

SoundClip Kerb() {
    Oscillator ridges;
    Filter tyre;
    return Loop(1.0f, [&](float) { return tyre.Low(ridges.Saw(40.0f), 260.0f, 2.0f); });
}

SoundClip Wind() {
    Noise noise;
    Filter air;
    return Loop(3.0f, [&](float time) {
        // The sine makes exactly one turn in the 3 s of the loop, so the pitch is back at 750 Hz
        // at the seam. The two lengths must change together.
        return air.Band(noise(), 750.0f + 180.0f * std::sin(Tau * time / 3.0f), 0.8f);
    });
}

SoundClip Scrape() {
    Noise noise;
    Filter panel, edge, grind;
    return Loop(1.0f, [&](float) {
        // Slow noise varies the pressure, so the scraping catches and lets go; the 0.4 keeps it
        // from falling silent in between.
        const float contact = noise() * (0.4f + 9.0f * std::abs(grind.Low(noise(), 70.0f)));
        return panel.Band(contact, 1300.0f, 5.0f) + edge.Band(contact, 3400.0f, 9.0f);
    });
}

SoundClip Impact() {
    Noise noise;
    Oscillator thump;
    Filter crunch, ring;
    return OneShot(0.55f, [&](float time) {
        return thump.Sine(48.0f + 110.0f * std::exp(-time * 28.0f)) * Pluck(time, 0.002f, 0.11f) +
               2.0f * crunch.Low(noise(), 500.0f + 3500.0f * std::exp(-time * 16.0f)) *
                   Pluck(time, 0.001f, 0.07f) +
               3.0f * ring.Band(noise(), 740.0f, 25.0f) * Pluck(time, 0.005f, 0.14f);
    });
}

SoundClip GearShift(float hiss) {
    Noise noise;
    Oscillator clunk;
    Filter valve;
    return OneShot(0.3f, [&](float time) {
        return clunk.Sine(70.0f + 90.0f * std::exp(-time * 60.0f)) * Pluck(time, 0.002f, 0.035f) +
               hiss * valve.Band(noise(), 4200.0f - 5000.0f * time, 2.0f) * Pluck(time, 0.03f, 0.07f);
    });
}

Sound CarLoop(std::vector<SoundLayer> layers, float fadeSeconds) {
    return {.layers = std::move(layers),
            .loops = true,
            .spatial = true,
            .fadeInSeconds = fadeSeconds,
            .fadeOutSeconds = fadeSeconds};
}

Sound EngineSound() {
    // Both points lie on the line rpm / ClipRpm, so the firing rate is true to the engine speed:
    // the pitch is 1 at 3600 rpm and 2 at 7200.
    const SoundResponse pitch = Follows("EngineRpm", {{800, 800 / ClipRpm}, {12000, 12000 / ClipRpm}});
    const SoundResponse swell = Follows("EngineRpm", {{1000, 0.55f}, {7000, 1}});
    // The two recordings cross-fade by load, and their weights add up to 1: 0.5 each at half load,
    // and 0.6 to 0.4 when the load is -1. They share one pitch curve, or they would drift apart in
    // tone.
    Sound engine =
        CarLoop({{Engine(1.0f), 0.3f, {swell, Follows("EngineLoad", {{-1, 0.6f}, {0, 0}, {1, 1}})}, pitch},
                 {Engine(0.0f), 0.24f, {swell, Follows("EngineLoad", {{-1, 0.4f}, {0, 1}, {1, 0}})}, pitch}},
                0.22f);
    engine.pitchSpread = 0.05f;  // no two cars in unison
    return engine;
}

Sound SurfaceSound() {
    // The surfaces differ in clip, gain and name; the speed curves are common to all, with silence
    // at a standstill.
    const auto layer = [](std::string surface, SoundClip clip, float gain) -> SoundLayer {
        return {std::move(clip),
                gain,
                {Follows("SurfaceSpeed", {{0, 0}, {30, 0.7f}, {100, 1}})},
                Follows("SurfaceSpeed", {{0, 0.6f}, {100, 1.4f}}),
                "Surface/" + surface};
    };
    return CarLoop(
        {layer("Tarmac", Rolling(240.0f, 0.0f), 0.16f), layer("Kerb", Kerb(), 0.4f),
         layer("Grass", Rolling(420.0f, 25.0f), 0.45f), layer("Gravel", Rolling(650.0f, 700.0f), 0.45f),
         layer("Sand", Rolling(1400.0f, 90.0f), 0.3f)},
        0.2f);
}

}  // namespace

SoundBankContent MakeCarBank() {
    SoundBankContent bank;
    AddSound(bank, "CarEngine", EngineSound());
    AddSound(bank, "Surface", SurfaceSound());
    AddSound(bank, "CarDrift",
             CarLoop({{TyreSqueal(),
                       0.34f,
                       {Follows("DriftSpeed", {{0, 0.3f}, {60, 1}})},
                       Follows("DriftSpeed", {{0, 0.85f}, {100, 1.12f}})}},
                     0.14f));
    AddSound(bank, "WindSpeed",
             CarLoop({{Wind(),
                       0.2f,
                       {Follows("WindSpeed", {{15, 0}, {70, 0.4f}, {120, 1}})},
                       Follows("WindSpeed", {{0, 0.6f}, {120, 1.4f}})}},
                     0.3f));
    AddSound(bank, "CarScrape", CarLoop({{Scrape(), 0.35f}}, 0.06f));
    AddSound(bank, "CarImpact",
             {.layers = {{Impact(), 0.8f, {Follows("ImpactEnergy", {{0, 0.25f}, {50, 1}})}}},
              .spatial = true,
              .pitchSpread = 0.15f});
    AddSound(bank, "GearShiftUp",
             {.layers = {{GearShift(0.9f), 0.2f}}, .spatial = true, .pitchSpread = 0.08f});
    AddSound(bank, "GearShiftDown",
             {.layers = {{GearShift(0.1f), 0.16f}}, .spatial = true, .pitchSpread = 0.08f});
    // Shifting up also dips the engine, and shifting down does not. The action is appended, so
    // that whatever the event already holds stays in place.
    bank.events["PlayGearShiftUp"].push_back({SoundAction::Kind::Dip, "CarEngine"});
    return bank;
}

}  // namespace velkor
