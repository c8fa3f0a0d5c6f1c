/*
 * Counts the users of each audio collection and turns the game's sound calls into calls on the
 * sound engine. The first user loads the banks; when the count falls to zero, a routine waits and
 * unloads them if nobody has come back. Preloaders take and release collections through the same
 * two static methods, so each successful load needs one matching unload.
 */
#include "services/audio/audio_manager.h"

#include "engine/audio/sound_engine.h"

namespace velkor {

void AudioManager::LoadAudioCollection(AudioCollection& collection) {
    AudioManager* manager = Instance();
    if (!manager) return;
    // An entry still waiting for its unload is found here with count 0, so its banks are reused
    // without loading again.
    const auto [entry, isNew] = manager->_loadedCollections.try_emplace(&collection, 0);
    ++entry->second;
    if (isNew) collection.LoadBanks(manager->_loadedBanks);
}

void AudioManager::UnloadAudioCollection(AudioCollection& collection) {
    AudioManager* manager = World::Current().IsQuitting() ? nullptr : Instance();
    if (!manager || !manager->_loadedCollections.contains(&collection)) return;
    if (--manager->_loadedCollections[&collection] <= 0)
        manager->StartRoutine(manager->UnloadLater(&collection));
}

Routine AudioManager::UnloadLater(AudioCollection* collection) {
    co_await Seconds(UnloadWaitSeconds);
    const auto entry = _loadedCollections.find(collection);
    // Someone may have taken the collection again, or an earlier wait may already have erased the
    // entry. Unloaded at 0 s and loaded again at 4 s, the count is 1 at 10 s and the banks stay.
    if (entry == _loadedCollections.end() || entry->second > 0) co_return;
    // The raw pointer is used after the wait, so the collection has to outlive it.
    collection->UnloadBanks(_loadedBanks);
    _loadedCollections.erase(entry);
}

void AudioManager::PostEvent(const SoundEvent& event, SceneObject& object) {
    Service<SoundEngine>().PostEvent(event.name, object);
}

// The object's own value comes first, then the global one, then 0. With nothing set on the object
// and 0.4 set globally, the result is 0.4.
float AudioManager::GetValue(const SoundRtpc& parameter, SceneObject& object) {
    return Service<SoundEngine>()
        .ControlsOf(object)
        .Parameter(parameter.name)
        .value_or(GetGlobalValue(parameter));
}

void AudioManager::SetValue(const SoundRtpc& parameter, SceneObject& object, float value) {
    Service<SoundEngine>().ControlsOf(object).SetParameter(parameter.name, value);
}

void AudioManager::Prepare(const SoundRtpc& parameter, SceneObject& object) {
    Service<SoundEngine>().ControlsOf(object).Register(parameter.name);
}

float AudioManager::GetGlobalValue(const SoundRtpc& parameter) {
    return Service<SoundEngine>().GlobalControls().Parameter(parameter.name).value_or(0.0f);
}

void AudioManager::SetGlobalValue(const SoundRtpc& parameter, float value) {
    Service<SoundEngine>().GlobalControls().SetParameter(parameter.name, value);
}

void AudioManager::SetSwitch(const SoundSwitch& choice, SceneObject& object) {
    Service<SoundEngine>().ControlsOf(object).Choose(choice.name);
}

void AudioManager::SetState(const SoundState& state) {
    Service<SoundEngine>().GlobalControls().Choose(state.name);
}

void AudioCollectionPreloader::InitializePlayer() {
    _taken = true;
    for (AudioCollection* collection : _collections) AudioManager::LoadAudioCollection(*collection);
}

void AudioCollectionPreloader::FinalizePlayer() {
    // A player with `Custom` timing takes nothing itself; without this check its end would lower a
    // count that belongs to another user.
    if (!_taken) return;
    for (AudioCollection* collection : _collections) AudioManager::UnloadAudioCollection(*collection);
}

}  // namespace velkor
