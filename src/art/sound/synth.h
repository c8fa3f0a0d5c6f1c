#pragma once

#include <cmath>
#include <vector>

#include "engine/audio/sound_content.h"
#include "engine/core/random.h"

/// A small kit for making sounds from arithmetic. Times are in seconds and pitches in hertz.
namespace velkor::synth {

/// Mono samples.
using Signal = std::vector<float>;

inline constexpr float SampleSeconds = 1.0f / SampleRate;
inline constexpr float Tau = 6.2831853f;

inline size_t SampleCount(float seconds) {
    return static_cast<size_t>(std::lround(seconds * SampleRate));
}

/// Calls `sample(time)` for each sample in turn.
Signal Generate(float seconds, auto sample) {
    Signal signal(SampleCount(seconds));
    for (size_t i = 0; i < signal.size(); ++i) signal[i] = sample(static_cast<float>(i) * SampleSeconds);
    return signal;
}

/// A wave whose pitch may change from sample to sample.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : _phase(phase) {}

    float Sine(float pitch) { return std::sin(Tau * Advance(pitch)); }
    float Saw(float pitch);

private:
    float Advance(float pitch) {
        _phase += pitch / static_cast<double>(SampleRate);
        if (_phase >= 1.0) _phase -= 1.0;
        return static_cast<float>(_phase);
    }

    double _phase;
};

class Noise {
public:
    float operator()() { return _random.Range(-1.0f, 1.0f); }

private:
    Random _random{7};
};

/// A two-pole filter whose cut-off may sweep. A higher `resonance` rings longer.
class Filter {
public:
    float Low(float input, float cutOff, float resonance = 0.7f) {
        return Step(input, cutOff, resonance).low;
    }
    float Band(float input, float centre, float resonance) {
        return Step(input, centre, resonance).band / resonance;
    }
    float High(float input, float cutOff) { return input - Low(input, cutOff); }

private:
    struct Outputs {
        float low;
        float band;
    };

    Outputs Step(float input, float cutOff, float resonance);

    float _low = 0.0f;
    float _band = 0.0f;
};

/// Rises for `attack`, then falls to a third in each `decay`.
inline float Pluck(float time, float attack, float decay) {
    return std::min(time / attack, 1.0f) * std::exp(-time / decay);
}

/// The pitch of a MIDI note.
inline float Note(int number) {
    return 440.0f * std::exp2(static_cast<float>(number - 69) / 12.0f);
}

/// Adds `part` to `whole` from that time on. What runs past the end comes round to the start, as in a loop.
void MixInto(Signal& whole, const Signal& part, float at, float gain = 1.0f);

/// Fades the last milliseconds, so that the signal ends in silence.
Signal Tapered(Signal signal);

/// Scales the channels together to just under full scale.
SoundClip ToClip(const std::vector<Signal>& channels);

SoundClip OneShot(float seconds, auto sample) {
    return ToClip({Tapered(Generate(seconds, sample))});
}

/// Blends what follows `seconds` into the start, so that the end leads into the beginning.
Signal Seamless(Signal signal, float seconds);

/// Tones should fit `seconds` a whole number of times; noise needs no care.
SoundClip Loop(float seconds, auto sample) {
    constexpr float Overlap = 0.1f;
    return ToClip({Seamless(Generate(seconds + Overlap, sample), seconds)});
}

/// Adds a sound with its event "Play" + name, and "Stop" + name if it loops.
void AddSound(SoundBankContent& bank, const std::string& name, Sound sound);

/// Adds a sound of one clip that the event of the same name plays.
void AddCue(SoundBankContent& bank, const std::string& event, SoundClip clip, float gain,
            bool spatial = false);

}  // namespace velkor::synth
