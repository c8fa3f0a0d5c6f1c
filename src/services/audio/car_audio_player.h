/*
 * Defines the sounds of a race car, the interface that game code calls to play them, a silent
 * implementation and the real one. `CarAudioPlayer` takes its events and parameters from the
 * shared `CarAudioCollection`, whose banks its base class holds while the player lives. Engine,
 * wind, surface and drift sounds go to the player's own object, while scrapes and impacts go to
 * the `source` that the caller passes. Drift, scrape and surface calls also depend on state kept
 * between calls, so repeating them does not post again each time.
 */
#pragma once

#include "services/audio/audio_manager.h"

namespace velkor {

/// What a race car sounds like.
struct CarAudioCollection : AudioCollection {
    // Leaves the load type at its default, so both banks load asynchronously and may not be ready
    // when the first event is posted.
    CarAudioCollection() : AudioCollection({"Car", "Abilities"}) {}

    SoundEvent playCarDrift{"PlayCarDrift"};
    SoundEvent stopCarDrift{"StopCarDrift"};
    SoundEvent playCarEngine{"PlayCarEngine"};
    SoundEvent stopCarEngine{"StopCarEngine"};
    SoundEvent playWindSpeed{"PlayWindSpeed"};
    SoundEvent stopWindSpeed{"StopWindSpeed"};
    SoundEvent playCarScrape{"PlayCarScrape"};
    SoundEvent stopCarScrape{"StopCarScrape"};
    SoundEvent playCarImpact{"PlayCarImpact"};
    SoundEvent playSurface{"PlaySurface"};
    SoundEvent stopSurface{"StopSurface"};
    SoundEvent playGearShiftUp{"PlayGearShiftUp"};
    SoundEvent playGearShiftDown{"PlayGearShiftDown"};
    SoundRtpc setEngineRpm{"EngineRpm"};
    SoundRtpc setEngineLoad{"EngineLoad"};
    SoundRtpc setWindSpeed{"WindSpeed"};
    SoundRtpc setSurfaceSpeed{"SurfaceSpeed"};
    SoundRtpc setDriftSpeed{"DriftSpeed"};
    // Set on the contact's source object, unlike the five parameters above, which are set on the
    // car's own.
    SoundRtpc setImpactEnergy{"ImpactEnergy"};
};

/// The sounds of one race car. A `source` is an object placed where the contact is.
class ICarAudioPlayer {
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~ICarAudioPlayer() = default;

    virtual void PlayCarDrift() = 0;
    virtual void StopCarDrift() = 0;
    virtual void PlayCarEngine() = 0;
    virtual void StopCarEngine() = 0;
    virtual void PlayWindSpeed() = 0;
    virtual void StopWindSpeed() = 0;
    virtual void PlayCarScrape(SceneObject& source) = 0;
    virtual void PlayCarImpact(SceneObject& source) = 0;
    virtual void PlaySurface() = 0;
    virtual void StopSurface() = 0;
    virtual void PlayGearShiftUp() = 0;
    virtual void PlayGearShiftDown() = 0;
    virtual void PlayPrepareAbility(const SoundEvent& event) = 0;
    virtual void PlayDeployAbility(const SoundEvent& event) = 0;
    virtual void PlayAffectedAbility(const SoundEvent& event) = 0;
    virtual void StopAffectedAbility(const SoundEvent& event) = 0;
    virtual void SetEnginePitch(float rpm) = 0;
    virtual void SetEngineLoad(float thrust) = 0;
    virtual void SetWindSpeed(float percent) = 0;
    virtual void SetSurfaceSpeed(float percent) = 0;
    virtual void SetDriftSpeed(float percent) = 0;
    virtual void SetImpactEnergy(SceneObject& source, float percent) = 0;
    virtual void SwitchSurface(const SoundSwitch& surface) = 0;
    /// Before the race: readies the car and the objects that its knocks and scrapes sound from for every
    /// parameter and event that the race gives them, so that a first drift or knock allocates nothing.
    virtual void PrepareSounds(SceneObject& impactSource, SceneObject& scrapeSource) = 0;
};

// Accepts every call and does nothing, so code that holds an `ICarAudioPlayer` can run without
// sound and without null checks.
class NullCarAudioPlayer final : public ICarAudioPlayer {
public:
    void PlayCarDrift() override {}
    void StopCarDrift() override {}
    void PlayCarEngine() override {}
    void StopCarEngine() override {}
    void PlayWindSpeed() override {}
    void StopWindSpeed() override {}
    void PlayCarScrape(SceneObject&) override {}
    void PlayCarImpact(SceneObject&) override {}
    void PlaySurface() override {}
    void StopSurface() override {}
    void PlayGearShiftUp() override {}
    void PlayGearShiftDown() override {}
    void PlayPrepareAbility(const SoundEvent&) override {}
    void PlayDeployAbility(const SoundEvent&) override {}
    void PlayAffectedAbility(const SoundEvent&) override {}
    void StopAffectedAbility(const SoundEvent&) override {}
    void SetEnginePitch(float) override {}
    void SetEngineLoad(float) override {}
    void SetWindSpeed(float) override {}
    void SetSurfaceSpeed(float) override {}
    void SetDriftSpeed(float) override {}
    void SetImpactEnergy(SceneObject&, float) override {}
    void SwitchSurface(const SoundSwitch&) override {}
    void PrepareSounds(SceneObject&, SceneObject&) override {}
};

/// Plays a car's sounds from the object of its visual.
class CarAudioPlayer : public AudioPlayer<CarAudioCollection>, public ICarAudioPlayer {
public:
    // Posts only when the drift was not already playing, so it may be called every frame of a
    // drift. `StopCarDrift` mirrors this and posts nothing if no drift was started.
    void PlayCarDrift() override;
    void StopCarDrift() override;
    void PlayCarEngine() override { PostEvent(Sounds().playCarEngine); }
    void StopCarEngine() override { PostEvent(Sounds().stopCarEngine); }
    void PlayWindSpeed() override { PostEvent(Sounds().playWindSpeed); }
    void StopWindSpeed() override { PostEvent(Sounds().stopWindSpeed); }
    void PlaySurface() override { PostEvent(Sounds().playSurface); }
    void StopSurface() override { PostEvent(Sounds().stopSurface); }
    void PlayGearShiftUp() override { PostEvent(Sounds().playGearShiftUp); }
    void PlayGearShiftDown() override { PostEvent(Sounds().playGearShiftDown); }
    // These two are not part of `ICarAudioPlayer`, so they can be called only on the concrete
    // player.
    void SwitchShiftUp() { PlayGearShiftUp(); }
    void SwitchShiftDown() { PlayGearShiftDown(); }

    /// Contact that goes on keeps one scrape sounding; it stops a moment after the last call.
    void PlayCarScrape(SceneObject& source) override;
    // Has no cooldown, unlike the scrape: two calls post two impacts.
    void PlayCarImpact(SceneObject& source) override {
        AudioManager::PostEvent(Sounds().playCarImpact, source);
    }

    // Posts the event unchecked, as `PlayAffectedAbility` does. The deploy and stop variants go
    // through `PostIfValid`, so for those an ability may leave its event unset.
    void PlayPrepareAbility(const SoundEvent& event) override { PostEvent(event); }
    void PlayDeployAbility(const SoundEvent& event) override { PostIfValid(event); }
    void PlayAffectedAbility(const SoundEvent& event) override { PostEvent(event); }
    void StopAffectedAbility(const SoundEvent& event) override { PostIfValid(event); }

    // The value reaches the engine as given; nothing here scales or clamps it.
    void SetEnginePitch(float rpm) override { Set(Sounds().setEngineRpm, rpm); }
    void SetEngineLoad(float thrust) override { Set(Sounds().setEngineLoad, thrust); }
    void SetWindSpeed(float percent) override { Set(Sounds().setWindSpeed, percent); }
    void SetSurfaceSpeed(float percent) override { Set(Sounds().setSurfaceSpeed, percent); }
    void SetDriftSpeed(float percent) override { Set(Sounds().setDriftSpeed, percent); }
    void SetImpactEnergy(SceneObject& source, float percent) override;
    // Does nothing when the surface's name equals the last one sent, so it can be called each
    // frame.
    void SwitchSurface(const SoundSwitch& surface) override;
    void PrepareSounds(SceneObject& impactSource, SceneObject& scrapeSource) override;

private:
    // Counts the scrape cooldown down and posts the stop event once it has run out.
    void OnUpdate() override;
    // Forgets the scrape only if the object itself is inactive; switching off just this component
    // leaves the source in place.
    void OnDisable() override;
    // Has to call the base version, which releases the collection; otherwise its user count would
    // stay raised and the banks would remain loaded.
    void OnDestroy() override;
    void PostIfValid(const SoundEvent& event);
    void Set(const SoundRtpc& parameter, float value) { AudioManager::SetValue(parameter, Owner(), value); }

    bool _isDriftPlaying = false;
    // Each `PlayCarScrape` call sets this back to 0.33, and a new scrape is posted only if it had
    // dropped below 0. Calls 0.1 s apart find about 0.23 left, so one scrape sounds on; it stops
    // about 0.33 s after the last call.
    float _scrapeCooldownTimer = 0.0f;  ///< s; below 0 when no scrape sounds
    // Emptied as the stop is posted, so each scrape is stopped once. It is tested before use
    // because the object may be destroyed first.
    Ref<SceneObject> _scrapeSource;     ///< where the scrape sounds, until it stops
    // A frame longer than 0.33 s can use up the whole cooldown; comparing frames keeps the stop
    // out of the frame in which the scrape began.
    int64_t _scrapeFrame = 0;           ///< in which it began
    // Without a value until the first switch, so that one is always sent, whatever its name.
    std::optional<std::string> _currentSurface;
};

}  // namespace velkor
