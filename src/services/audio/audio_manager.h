#pragma once

#include <map>
#include <set>

#include "data/sound_references.h"
#include "foundation/singleton.h"
#include "services/audio/audio_collection.h"

namespace velkor {

/// The game's way to the sound engine. It keeps a collection's banks loaded while anybody uses them, and a
/// little longer, so that the next screen or race need not load them again.
class AudioManager : public AutoCreateManager<AudioManager> {
public:
    static constexpr float UnloadWaitSeconds = 10.0f;

    static void Initialize() { Create(); }

    static void LoadAudioCollection(AudioCollection& collection);
    static void UnloadAudioCollection(AudioCollection& collection);

    static void PostEvent(const SoundEvent& event, SceneObject& object);
    static float GetValue(const SoundRtpc& parameter, SceneObject& object);
    static void SetValue(const SoundRtpc& parameter, SceneObject& object, float value);
    /// Readies the object to sound and to take the parameter, which stays unset, so that a race that sets
    /// it or posts on the object later allocates nothing.
    static void Prepare(const SoundRtpc& parameter, SceneObject& object);
    static float GetGlobalValue(const SoundRtpc& parameter);
    static void SetGlobalValue(const SoundRtpc& parameter, float value);
    static void SetSwitch(const SoundSwitch& choice, SceneObject& object);
    static void SetState(const SoundState& state);

private:
    Routine UnloadLater(AudioCollection* collection);

    std::map<AudioCollection*, int> _loadedCollections;  ///< with the number of users
    std::set<const SoundBank*> _loadedBanks;
};

/// Holds collections loaded for as long as it lives.
class AudioCollectionPreloader : public Component {
public:
    AudioCollectionPreloader(AudioBanksLoadTiming loadTiming, std::vector<AudioCollection*> collections)
        : _loadTiming(loadTiming), _collections(std::move(collections)) {}

protected:
    void OnCreate() override {
        if (_loadTiming == AudioBanksLoadTiming::OnCreate) InitializePlayer();
    }
    void OnStart() override {
        if (_loadTiming == AudioBanksLoadTiming::Start) InitializePlayer();
    }
    void OnDestroy() override { FinalizePlayer(); }

private:
    void InitializePlayer();
    /// Releases what `InitializePlayer` took, if it ran.
    void FinalizePlayer();

    AudioBanksLoadTiming _loadTiming;
    std::vector<AudioCollection*> _collections;
    bool _taken = false;
};

/// Posts the events of one collection on its own object, and holds that collection by its timing.
template <class Collection>
class AudioPlayer : public AudioCollectionPreloader {
public:
    AudioPlayer()
        : AudioCollectionPreloader(Service<Collection>().bankLoadTiming, {&Service<Collection>()}) {}

protected:
    static const Collection& Sounds() { return Service<Collection>(); }
    void PostEvent(const SoundEvent& event) { AudioManager::PostEvent(event, Owner()); }
};

}  // namespace velkor
