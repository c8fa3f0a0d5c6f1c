#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/curve.h"

/// What a sound bank holds.
namespace velkor {

inline constexpr int SampleRate = 44100;  ///< Hz

struct SoundClip {
    std::vector<int16_t> samples;  ///< interleaved
    int channels = 1;              ///< only a mono clip can be placed in space
};

enum class SoundBus { Music, Effects };

/// A factor that follows a game parameter. Without a parameter it is 1.
struct SoundResponse {
    std::string parameter;
    Curve factor;
};

/// One clip of a sound, and what makes it louder or higher.
struct SoundLayer {
    SoundClip clip;
    float gain = 1.0f;
    std::vector<SoundResponse> gains;
    SoundResponse pitch;
    std::string onlyWhen;  ///< a switch or state, as "group/value"; empty for always
};

/// Layers that start and stop together.
struct Sound {
    std::vector<SoundLayer> layers;
    SoundBus bus = SoundBus::Effects;
    bool loops = false;    ///< an object plays a looping sound only once at a time
    bool spatial = false;  ///< heard from where its object is
    float fadeInSeconds = 0.0f;
    float fadeOutSeconds = 0.15f;
    float pitchSpread = 0.0f;  ///< each play is up to this fraction higher or lower
};

/// One thing that an event does, on the object it is posted on.
struct SoundAction {
    enum class Kind {
        Play,
        Stop,
        Dip,  ///< drops a playing sound's level, from where it fades in again
        Mute,
        Unmute
    };

    Kind kind = Kind::Play;
    std::string sound;                 ///< for Play, Stop and Dip
    SoundBus bus = SoundBus::Effects;  ///< for Mute and Unmute
};

struct SoundBankContent {
    std::map<std::string, Sound> sounds;
    std::map<std::string, std::vector<SoundAction>, std::less<>> events;
};

}  // namespace velkor
