#pragma once

#include <memory>
#include <vector>

#include "engine/audio/sound_content.h"
#include "engine/math/vector.h"

namespace velkor {

/// The mixer and its output. A process has one at a time.
class SoundDevice {
public:
    using Buffer = unsigned;
    using Source = unsigned;

    /// The machine's default output; null when it has none.
    static std::unique_ptr<SoundDevice> Open();

    /// A mixer that plays nowhere, and advances only when `Render` is called.
    static std::unique_ptr<SoundDevice> OpenLoopback();

    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    /// The next frames of a loopback device's mix, as interleaved stereo.
    std::vector<float> Render(int frames);

    Buffer Upload(const SoundClip& clip);
    void FreeBuffer(Buffer buffer);

    /// A source that waits for `Play`; 0 when the mixer has none to spare.
    Source MakeSource(Buffer buffer, bool loops);
    void FreeSource(Source source);

    /// `position` is in metres from the listener, in the listener's own axes.
    void Adjust(Source source, float gain, float pitch, Vector3 position);
    void Play(Source source);
    bool IsPlaying(Source source) const;

private:
    struct Mixer;

    explicit SoundDevice(std::unique_ptr<Mixer> mixer);

    static std::unique_ptr<SoundDevice> Start(std::unique_ptr<Mixer> mixer, std::vector<int> attributes);

    std::unique_ptr<Mixer> _mixer;
};

}  // namespace velkor
