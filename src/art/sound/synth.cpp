/*
 * Implements the parts of the synthesis kit that need more than a line: the saw wave, the filter,
 * mixing and fading, and the step from float samples to a 16-bit clip. Signals stay unscaled
 * floats until ToClip, so parts may add up past 1 on the way. AddSound and AddCue then file a clip
 * in a bank with the events that play it.
 */
#include "art/sound/synth.h"

namespace velkor::synth {

float Oscillator::Saw(float pitch) {
    const float phase = Advance(pitch);
    const float step = pitch * SampleSeconds;

    // Rounds the drop over two samples; a sharp one would alias.
    float rounding = 0.0f;
    // At the drop both branches meet at zero: phase 0 gives -1 + 1, and a phase just under 1 gives
    // nearly 1 - 1.
    if (phase < step) {
        const float t = 1.0f - phase / step;
        rounding = t * t;
    } else if (phase > 1.0f - step) {
        const float t = 1.0f - (1.0f - phase) / step;
        rounding = -t * t;
    }
    return 2.0f * phase - 1.0f + rounding;
}

Filter::Outputs Filter::Step(float input, float cutOff, float resonance) {
    // A state-variable filter with trapezoidal integrators, which stays stable however fast it is swept.
    const float g = Tau / 2.0f * cutOff * SampleSeconds;
    // Solves for the new output directly, as it depends on itself through the feedback. The
    // members hold the integrators' state, not the last outputs, so Step must run once per sample.
    const float band = (_band + g * (input - _low)) / (1.0f + g * (g + 1.0f / resonance));
    const float low = _low + g * band;
    _band = 2.0f * band - _band;
    _low = 2.0f * low - _low;
    return {low, band};
}

// `whole` must not be empty. A part longer than it goes round more than once and adds to itself.
void MixInto(Signal& whole, const Signal& part, float at, float gain) {
    size_t index = SampleCount(at) % whole.size();
    for (const float sample : part) {
        whole[index] += sample * gain;
        if (++index == whole.size()) index = 0;
    }
}

Signal Tapered(Signal signal) {
    // Works back from the last sample, which becomes exactly 0. A signal shorter than 15 ms is
    // faded over its whole length.
    const size_t length = std::min(signal.size(), SampleCount(0.015f));
    for (size_t i = 0; i < length; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
    return signal;
}

// All channels share one scale, which keeps the balance between left and right. There must be at
// least one, and the others must be as long as the first.
SoundClip ToClip(const std::vector<Signal>& channels) {
    constexpr float Peak = 0.9f * INT16_MAX;
    // Not zero, so that silence doesn't divide by zero.
    float loudest = 1e-6f;
    for (const Signal& channel : channels) {
        for (const float sample : channel) loudest = std::max(loudest, std::abs(sample));
    }

    SoundClip clip{.channels = static_cast<int>(channels.size())};
    clip.samples.reserve(channels.size() * channels[0].size());
    for (size_t i = 0; i < channels[0].size(); ++i) {
        for (const Signal& channel : channels)
            clip.samples.push_back(static_cast<int16_t>(channel[i] * Peak / loudest));
    }
    return clip;
}

// `signal` must be at least `seconds` long; the excess is the overlap. The first sample becomes
// the one that followed the new end, so playback carries on smoothly across the loop point.
Signal Seamless(Signal signal, float seconds) {
    const size_t length = SampleCount(seconds);
    const size_t overlap = signal.size() - length;
    for (size_t i = 0; i < overlap; ++i) {
        signal[i] =
            std::lerp(signal[length + i], signal[i], static_cast<float>(i) / static_cast<float>(overlap));
    }
    signal.resize(length);
    return signal;
}

void AddSound(SoundBankContent& bank, const std::string& name, Sound sound) {
    bank.events["Play" + name] = {{SoundAction::Kind::Play, name}};
    // Has to be read before `sound` is moved into the bank.
    if (sound.loops) bank.events["Stop" + name] = {{SoundAction::Kind::Stop, name}};
    bank.sounds[name] = std::move(sound);
}

void AddCue(SoundBankContent& bank, const std::string& event, SoundClip clip, float gain, bool spatial) {
    // The event is the bare name, without the "Play" that AddSound puts in front.
    bank.events[event] = {{SoundAction::Kind::Play, event}};
    bank.sounds[event] = {.layers = {{std::move(clip), gain}}, .spatial = spatial};
}

}  // namespace velkor::synth
