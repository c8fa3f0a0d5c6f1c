#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_object.h"
#include "engine/audio/sound_device.h"
#include "engine/core/random.h"
#include "engine/core/task.h"
#include "engine/scene/world.h"

namespace velkor {

/// Plays the events of loaded banks on scene objects. Without a device it keeps its books and stays silent.
class SoundEngine {
public:
    /// Runs on a worker thread, so it must not touch the world.
    using BankMaker = SoundBankContent (*)();

    /// The global parameters, 0 to 100, that set the level of each bus.
    static constexpr std::string_view MusicVolume = "MusicVolume";
    static constexpr std::string_view EffectsVolume = "SfxVolume";

    explicit SoundEngine(std::unique_ptr<SoundDevice> device = nullptr);
    ~SoundEngine();

    void RegisterBank(std::string name, BankMaker make);

    /// Both give false for an unknown bank. Events that wait for a loading bank play when it arrives.
    bool LoadBank(std::string_view name);
    Task<bool> LoadBankAsync(std::string name);
    void UnloadBank(std::string_view name);

    void PostEvent(std::string_view event, SceneObject& object);
    void StopAll();

    /// An object's parameters hide the global ones; a parameter that nobody has set is 0.
    SoundControls& ControlsOf(SceneObject& object);
    SoundControls& GlobalControls() { return _global; }

    SoundDevice* Device() const { return _device.get(); }

    Event<std::string_view, SceneObject&> Posted;

private:
    friend class AudioObjectListener;

    struct Bank;
    struct Voice;

    void Install(Bank& bank, SoundBankContent content);
    void Dispatch(std::string_view event, AudioObject& object);
    void Perform(const Bank& bank, const SoundAction& action, AudioObject& object);
    void Start(const Bank& bank, const Sound& sound, AudioObject& object);
    void Update();
    void Mix(Voice& voice, float seconds);
    void RemoveVoices(const std::function<bool(const Voice&)>& isOver);
    float Factor(const SoundResponse& response, const Voice& voice) const;
    float BusGain(SoundBus bus) const;

    std::unique_ptr<SoundDevice> _device;
    std::map<std::string, std::unique_ptr<Bank>, std::less<>> _banks;
    std::vector<Voice> _voices;
    std::vector<std::pair<std::string, Ref<AudioObject>>> _eventsAwaitingBanks;
    std::vector<Ref<AudioObjectListener>> _listeners;
    SoundControls _global;
    std::array<bool, 2> _muted{};  ///< by bus
    Random _random;
    Subscription _frame;
};

}  // namespace velkor
