/*
 * Renders the game's sounds into memory through a loopback device and measures the samples, so
 * pitch, loudness and side are checked without speakers. The fixture registers the banks, places a
 * listener and starts a car's engine. Each test then changes one thing and listens again. The last
 * test needs no engine and reads the clips straight from the banks.
 */
#include <complex>

#include "art/sound/sound_banks.h"
#include "engine/audio/sound_engine.h"
#include "services/audio/car_audio_player.h"
#include "services/audio/core_audio_player.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

/// A car whose sound is heard through the loopback device.
struct MixTest : WorldTest {
    void SetUp() override {
        ASSERT_NE(engine.Device(), nullptr);
        RegisterSoundBanks();
        // Synchronous loading lets the engine sound be started right after the player is added,
        // with no wait for a bank.
        Service<CarAudioCollection>().bankLoadType = AudioBanksLoadType::Sync;
        SceneObject::Create("ears")
            .AddComponent<AudioObjectListener>()
            .Owner()
            .AddComponent<CoreAudioPlayer>();
        car = SceneObject::Create("car").AddComponent<CarAudioPlayer>();
        car->PlayCarEngine();
        car->SetEngineLoad(1);
        car->SetEnginePitch(4000);
    }

    /// Half a second of one channel, once the fades have settled.
    std::vector<float> Listen(size_t channel = 0) {
        Run(0.5);
        // This tenth of a second is rendered and thrown away, so a fade still running does not
        // colour the measurement.
        engine.Device()->Render(SampleRate / 10);
        const std::vector<float> mix = engine.Device()->Render(SampleRate / 2);
        std::vector<float> samples;
        // The two channels are interleaved, so every second sample from the given start belongs to
        // one of them.
        for (size_t i = channel; i < mix.size(); i += 2) samples.push_back(mix[i]);
        return samples;
    }

    static float Peak(const std::vector<float>& samples) {
        // The samples must not be empty, as neither the largest nor the smallest of nothing is
        // defined.
        return std::max(std::ranges::max(samples), -std::ranges::min(samples));
    }

    // Correlates the samples with a pure tone at each pitch from 40 to 498 in steps of 2, and
    // returns the pitch with the largest sum. Half a second of sound can tell pitches about 2
    // apart, which matches the step. Only every eighth sample is used, to keep the search short.
    static float StrongestPitch(const std::vector<float>& samples) {
        std::pair<float, float> strongest;
        for (float pitch = 40; pitch < 500; pitch += 2) {
            std::complex<float> sum;
            for (size_t i = 0; i < samples.size(); i += 8)
                sum += std::polar(1.0f, 2 * Pi * pitch * i / SampleRate) * samples[i];
            strongest = std::max(strongest, {std::abs(sum), pitch});
        }
        return strongest.second;
    }

    SoundEngine& engine = world.Provide(std::make_shared<SoundEngine>(SoundDevice::OpenLoopback()));
    Ref<CarAudioPlayer> car;
};

TEST_F(MixTest, TheEnginesPitchRisesWithItsRpm) {
    car->SetEnginePitch(3000);
    const float low = StrongestPitch(Listen());
    car->SetEnginePitch(6000);
    // Twice the rpm must give twice the pitch. The ratio is compared, so the clip's own base pitch
    // does not matter.
    EXPECT_NEAR(StrongestPitch(Listen()) / low, 2.0f, 0.05f);
}

TEST_F(MixTest, MuteVolumeAndTheEndOfTheCarEachSilenceIt) {
    EXPECT_GT(Peak(Listen()), 0.05f);
    CoreAudioPlayer::MuteAll();
    EXPECT_LT(Peak(Listen()), 1e-4f);
    CoreAudioPlayer::UnmuteAll();
    CoreAudioPlayer::SetSfxVolume(0);
    EXPECT_LT(Peak(Listen()), 1e-4f);
    CoreAudioPlayer::SetSfxVolume(100);
    // Hearing the car again here shows that the silence below comes from its destruction and not
    // from the volume.
    EXPECT_GT(Peak(Listen()), 0.05f);
    car->Owner().Destroy();
    EXPECT_LT(Peak(Listen()), 1e-4f);
}

TEST_F(MixTest, ACarIsHeardFromItsSideAndAPileUpDoesNotClip) {
    car->GetTransform().SetPosition({5, 0, 1});
    // The car stands at x = 5, to the right of the listener, so channel 1 must be more than twice
    // as loud as channel 0.
    EXPECT_GT(Peak(Listen(1)), 2 * Peak(Listen(0)));

    Step();
    car->SetImpactEnergy(car->Owner(), 100);
    for (int crash = 0; crash < 8; ++crash) car->PlayCarImpact(car->Owner());
    const float peak = Peak(engine.Device()->Render(SampleRate / 2));
    // The lower bound proves that the eight crashes really are loud. Without it, a silent mix
    // would pass the limit below.
    EXPECT_GT(peak, 0.7f);
    EXPECT_LE(peak, 1.01f);
}

TEST(SoundBanks, NoClipJumpsAtItsSeamOrEndsAbruptly) {
    for (const auto make : {MakeCoreBank, MakeCarBank, MakeAbilityBank, MakeMenuBank, MakeHudBank,
                            MakeMenuMusicBank, MakeTrackMusicBank}) {
        for (const auto& [name, sound] : make().sounds) {
            for (const SoundLayer& layer : sound.layers) {
                const auto& samples = layer.clip.samples;
                const auto stride = static_cast<size_t>(layer.clip.channels);
                const int last = samples[samples.size() - stride];
                int largestStep = 0;
                for (size_t i = samples.size() - 2000; i < samples.size(); ++i) {
                    largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - stride]));
                }
                // A looping clip may jump from its last sample to its first by no more than the
                // largest step within its last 2000 samples. A clip that plays once must instead
                // end within 50 of silence.
                EXPECT_LE(std::abs(sound.loops ? samples[0] - last : last), sound.loops ? largestStep : 50)
                    << name;
            }
        }
    }
}

}  // namespace
}  // namespace velkor
