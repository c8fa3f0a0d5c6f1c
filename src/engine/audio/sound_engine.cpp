/*
 * Turns named events on scene objects into voices, one for each layer of a sound. Dispatch finds
 * the event in a loaded bank, Perform carries out its actions and Start makes the voices, which
 * Update mixes at the end of each frame and removes when they are over. An event that no loaded
 * bank knows waits while a bank is loading, and Install dispatches it again. Voices point into
 * their bank's content, so they must go before it does.
 */
#include "engine/audio/sound_engine.h"

#include <future>

#include "engine/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/waits.h"

namespace velkor {
namespace {

constexpr float GainGlideSeconds = 0.06f;  ///< hides the steps of a parameter that jumps
constexpr float DipLevel = 0.3f;

AudioObject& AudioObjectOf(SceneObject& object) {
    auto* found = object.GetComponent<AudioObject>();
    return found ? *found : object.AddComponent<AudioObject>();
}

}  // namespace

// A bank is registered (only `make` is set), loading (`loading` is valid) or loaded (`content` is
// set). The buffers are keyed by the addresses of layers, so the content must stay where it is
// while it is loaded.
struct SoundEngine::Bank {
    BankMaker make;
    std::future<SoundBankContent> loading;
    std::optional<SoundBankContent> content;
    std::map<const SoundLayer*, SoundDevice::Buffer> buffers;
};

/// One layer of a sound that is playing.
struct SoundEngine::Voice {
    const Bank* bank;
    const Sound* sound;
    const SoundLayer* layer;
    Ref<AudioObject> object;
    SoundDevice::Source source;
    float detune;
    // Runs from 0 to 1, apart from `gain`, so that a stop or a dip leaves the layer's own level
    // alone.
    float fade;
    float gain = 0.0f;
    float pitch = 1.0f;
    Vector3 position{};
    bool stopping = false;
};

SoundEngine::SoundEngine(std::unique_ptr<SoundDevice> device) : _device(std::move(device)) {
    // BusGain reads both volumes without checking that they are set, so they need a value from the
    // start.
    _global.SetParameter(MusicVolume, 100.0f);
    _global.SetParameter(EffectsVolume, 100.0f);
    // Update uses the device unchecked, so it is subscribed only when there is one.
    if (_device) _frame = World::Current().On(Phase::EndOfFrame).Subscribe([this] { Update(); });
}

SoundEngine::~SoundEngine() {
    // UnloadBank resets an entry but does not erase it, so the loop over the map stays valid.
    for (const auto& [name, bank] : _banks) UnloadBank(name);
}

void SoundEngine::RegisterBank(std::string name, BankMaker make) {
    // A name that is already registered keeps its first maker.
    _banks.try_emplace(std::move(name), std::make_unique<Bank>(Bank{make}));
}

bool SoundEngine::LoadBank(std::string_view name) {
    const auto found = _banks.find(name);
    if (found == _banks.end()) return false;
    Bank& bank = *found->second;
    // If a worker is already making the content, get() waits for that result instead of making it
    // twice, and leaves the future invalid.
    if (_device && !bank.content) Install(bank, bank.loading.valid() ? bank.loading.get() : bank.make());
    return true;
}

Task<bool> SoundEngine::LoadBankAsync(std::string name) {
    const auto found = _banks.find(name);
    if (found == _banks.end()) co_return false;
    Bank& bank = *found->second;
    if (_device && !bank.content && !bank.loading.valid())
        bank.loading = std::async(std::launch::async, bank.make);

    // Even a bank that is already loaded answers no sooner than the next frame.
    co_await NextFrame();
    // The future can turn invalid during the wait, when another load collects the result or the
    // bank is unloaded. The wait of zero seconds only polls, so the frame is not held up.
    co_await Until([&] {
        return !bank.loading.valid() ||
               bank.loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // Of two calls that wait for the same bank, the first installs it and the second finds nothing
    // left to do.
    if (bank.loading.valid()) Install(bank, bank.loading.get());
    co_return true;
}

void SoundEngine::UnloadBank(std::string_view name) {
    const auto found = _banks.find(name);
    if (found == _banks.end()) return;
    Bank& bank = *found->second;
    // Voices go first: OpenAL does not delete a buffer that a source still uses.
    RemoveVoices([&](const Voice& voice) { return voice.bank == &bank; });
    for (const auto& [layer, buffer] : bank.buffers) _device->FreeBuffer(buffer);
    // Keeps the maker, so the bank can be loaded again. If a worker is still busy, dropping its
    // future blocks until it is done.
    bank = Bank{bank.make};
}

void SoundEngine::Install(Bank& bank, SoundBankContent content) {
    bank.content = std::move(content);
    for (auto& [name, sound] : bank.content->sounds) {
        // The samples are released once uploaded, but the layer stays, as its address is the key
        // and voices read its settings.
        for (SoundLayer& layer : sound.layers)
            bank.buffers[&layer] = _device->Upload(std::exchange(layer.clip, {}));
    }
    // The queue is emptied before the loop because Dispatch may add to it again, if the event is
    // still unknown and another bank is loading.
    for (const auto& [event, object] : std::exchange(_eventsAwaitingBanks, {})) {
        if (object) Dispatch(event, *object);
    }
}

void SoundEngine::PostEvent(std::string_view event, SceneObject& object) {
    if (_device) Dispatch(event, AudioObjectOf(object));
    Posted(event, object);
}

// Banks are searched in order of name, and the first that has the event handles it alone. An event
// that is found nowhere is dropped unless a bank is loading.
void SoundEngine::Dispatch(std::string_view event, AudioObject& object) {
    bool anyLoading = false;
    for (const auto& [name, bank] : _banks) {
        anyLoading |= bank->loading.valid();
        if (!bank->content) continue;
        if (const auto found = bank->content->events.find(event); found != bank->content->events.end()) {
            for (const SoundAction& action : found->second) Perform(*bank, action, object);
            return;
        }
    }
    if (anyLoading) _eventsAwaitingBanks.emplace_back(event, object);
}

void SoundEngine::Perform(const Bank& bank, const SoundAction& action, AudioObject& object) {
    using enum SoundAction::Kind;
    if (action.kind == Mute || action.kind == Unmute) {
        _muted[static_cast<size_t>(action.bus)] = action.kind == Mute;
        return;
    }

    const Sound& sound = bank.content->sounds.at(action.sound);
    bool sounding = false;
    for (Voice& voice : _voices) {
        if (voice.sound != &sound || voice.object != &object) continue;
        sounding = true;
        if (action.kind == Dip) {
            // Mix then raises the fade again at the pace of the fade-in: from 0.3, a fade-in of 1
            // second needs 0.7 seconds. The minimum keeps a quieter voice from being lifted.
            voice.fade = std::min(voice.fade, DipLevel);
        } else if (action.kind == Stop || sound.loops) {
            // Playing a loop that is fading out cancels the stop, and it swells again from its
            // present level.
            voice.stopping = action.kind == Stop;
        }
    }
    // A loop sounds once per object, while other sounds may overlap themselves.
    if (action.kind == Play && !(sound.loops && sounding)) Start(bank, sound, object);
}

void SoundEngine::Start(const Bank& bank, const Sound& sound, AudioObject& object) {
    // Drawn once for all layers, so they stay in tune with each other. A spread of 0.05 gives a
    // factor from 0.95 to 1.05.
    const float detune = 1.0f + _random.Range(-sound.pitchSpread, sound.pitchSpread);
    for (const SoundLayer& layer : sound.layers) {
        const SoundDevice::Source source = _device->MakeSource(bank.buffers.at(&layer), sound.loops);
        if (source == 0) return;
        _voices.push_back(
            {&bank, &sound, &layer, object, source, detune, sound.fadeInSeconds > 0.0f ? 0.0f : 1.0f});
        // Passing the whole glide time makes the blend 1, so the gain starts at its target instead
        // of rising from 0. This must come before Play, or the source would begin with default
        // settings.
        Mix(_voices.back(), GainGlideSeconds);
        _device->Play(source);
    }
}

void SoundEngine::StopAll() {
    // Otherwise a bank that arrives later would start sounds after the stop.
    _eventsAwaitingBanks.clear();
    for (Voice& voice : _voices) voice.stopping = true;
}

SoundControls& SoundEngine::ControlsOf(SceneObject& object) {
    return AudioObjectOf(object).controls;
}

void SoundEngine::Update() {
    for (Voice& voice : _voices) Mix(voice, Time::UnscaledDelta());
    // Mixing comes first, so a voice whose fade reaches 0 in this update is also removed in it.
    RemoveVoices([&](const Voice& voice) {
        return (voice.stopping && voice.fade <= 0.0f) || !_device->IsPlaying(voice.source);
    });
}

void SoundEngine::Mix(Voice& voice, float seconds) {
    const Sound& sound = *voice.sound;
    const SoundLayer& layer = *voice.layer;

    // When its object is gone a loop fades out, and any other sound plays to its end as it was.
    if (voice.object) {
        const bool chosen = layer.onlyWhen.empty() || voice.object->controls.IsChosen(layer.onlyWhen) ||
                            _global.IsChosen(layer.onlyWhen);
        float gain = chosen ? layer.gain : 0.0f;
        for (const SoundResponse& response : layer.gains) gain *= Factor(response, voice);
        // Closes part of the gap each time: in a frame of 0.015 seconds a quarter, so from 0
        // towards 0.8 the gain becomes 0.2. A layer that is not chosen glides to silence but plays
        // on, in step with the others.
        voice.gain = Lerp(voice.gain, gain, seconds / GainGlideSeconds);
        voice.pitch = voice.detune * Factor(layer.pitch, voice);
        if (sound.spatial && !_listeners.empty() && _listeners.back()) {
            const Transform& ears = _listeners.back()->GetTransform();
            voice.position =
                ears.InverseTransformDirection(voice.object->GetTransform().Position() - ears.Position());
        }
    } else if (sound.loops) {
        voice.stopping = true;
    }

    const float fadeSeconds = voice.stopping ? sound.fadeOutSeconds : sound.fadeInSeconds;
    // A fade time of 0 makes the step 1, which covers the whole range at once. With 2 seconds, a
    // frame of 0.1 seconds moves the fade by 0.05.
    voice.fade = MoveTowards(voice.fade, voice.stopping ? 0.0f : 1.0f,
                             fadeSeconds > 0.0f ? seconds / fadeSeconds : 1.0f);
    // The bus level is applied after the glide, so muting cuts in at the next mix.
    _device->Adjust(voice.source, voice.gain * voice.fade * BusGain(sound.bus), voice.pitch, voice.position);
}

void SoundEngine::RemoveVoices(const std::function<bool(const Voice&)>& isOver) {
    std::erase_if(_voices, [&](const Voice& voice) {
        if (!isOver(voice)) return false;
        _device->FreeSource(voice.source);
        return true;
    });
}

// Needs a voice whose object still exists. A response without a parameter is neutral.
float SoundEngine::Factor(const SoundResponse& response, const Voice& voice) const {
    if (response.parameter.empty()) return 1.0f;
    const auto own = voice.object->controls.Parameter(response.parameter);
    return response.factor.Evaluate(own ? *own : _global.Parameter(response.parameter).value_or(0.0f));
}

float SoundEngine::BusGain(SoundBus bus) const {
    if (_muted[static_cast<size_t>(bus)]) return 0.0f;
    // A volume of 50 becomes 0.5, and squared 0.25.
    const float setting =
        Clamp01(*_global.Parameter(bus == SoundBus::Music ? MusicVolume : EffectsVolume) / 100.0f);
    return setting * setting;  // closer to how loud it seems than a straight line
}

}  // namespace velkor
