/*
 * Wraps one OpenAL device and its context, either the machine's default output or a loopback
 * device that renders on request. Both ways of opening meet in Start, which gives null at the
 * first step that fails. Samples go from a clip into a buffer, and a source made from that buffer
 * is then adjusted, played and polled by its id.
 */
#include "engine/audio/sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace velkor {
namespace {

/// A sound is at full level within this distance, which takes in the car that the camera follows.
constexpr float FullLevelMetres = 8.0f;

}  // namespace

struct SoundDevice::Mixer {
    explicit Mixer(ALCdevice* opened) : device(opened) {}
    ~Mixer() {
        // The order matters: a context must not be current when it is destroyed, and a device can
        // close only once its contexts are gone.
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    ALCdevice* device;
    ALCcontext* context = nullptr;
};

std::unique_ptr<SoundDevice> SoundDevice::Open() {
    return Start(std::make_unique<Mixer>(alcOpenDevice(nullptr)), {});
}

std::unique_ptr<SoundDevice> SoundDevice::OpenLoopback() {
    return Start(std::make_unique<Mixer>(alcLoopbackOpenDeviceSOFT(nullptr)),
                 {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                  ALC_FREQUENCY, SampleRate});
}

std::unique_ptr<SoundDevice> SoundDevice::Start(std::unique_ptr<Mixer> mixer, std::vector<int> attributes) {
    if (!mixer->device) return nullptr;
    // The limiter keeps a pile-up of eight cars from clipping.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
    // The list must end in 0, which the limiter's entry brings along, so callers pass bare pairs.
    mixer->context = alcCreateContext(mixer->device, attributes.data());
    if (!mixer->context) return nullptr;
    alcMakeContextCurrent(mixer->context);
    return std::unique_ptr<SoundDevice>(new SoundDevice(std::move(mixer)));
}

SoundDevice::SoundDevice(std::unique_ptr<Mixer> mixer) : _mixer(std::move(mixer)) {}

SoundDevice::~SoundDevice() = default;

std::vector<float> SoundDevice::Render(int frames) {
    // Two floats a frame, to match the stereo float format that OpenLoopback asks for: 480 frames
    // give 960 values.
    std::vector<float> mix(static_cast<size_t>(frames) * 2);
    alcRenderSamplesSOFT(_mixer->device, mix.data(), frames);
    return mix;
}

SoundDevice::Buffer SoundDevice::Upload(const SoundClip& clip) {
    Buffer buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), SampleRate);
    return buffer;
}

void SoundDevice::FreeBuffer(Buffer buffer) {
    alDeleteBuffers(1, &buffer);
}

SoundDevice::Source SoundDevice::MakeSource(Buffer buffer, bool loops) {
    Source source = 0;
    alGenSources(1, &source);
    // A failed alGenSources leaves the 0 in place.
    if (source == 0) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loops);
    // Relative to the listener, so the default position of zero is at the ears.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_REFERENCE_DISTANCE, FullLevelMetres);
    return source;
}

void SoundDevice::FreeSource(Source source) {
    alDeleteSources(1, &source);
}

void SoundDevice::Adjust(Source source, float gain, float pitch, Vector3 position) {
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSource3f(source, AL_POSITION, position.x, position.y, -position.z);  // the mixer is right-handed
}

void SoundDevice::Play(Source source) {
    alSourcePlay(source);
}

bool SoundDevice::IsPlaying(Source source) const {
    // If the query fails, this value stands and the source counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace velkor
