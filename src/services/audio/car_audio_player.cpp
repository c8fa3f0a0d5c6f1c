#include "services/audio/car_audio_player.h"

#include "engine/audio/sound_engine.h"

namespace velkor {
namespace {

constexpr float ScrapeCooldownSeconds = 0.33f;

}  // namespace

void CarAudioPlayer::PlayCarDrift() {
    if (!std::exchange(_isDriftPlaying, true)) PostEvent(Sounds().playCarDrift);
}

void CarAudioPlayer::StopCarDrift() {
    if (std::exchange(_isDriftPlaying, false)) PostEvent(Sounds().stopCarDrift);
}

void CarAudioPlayer::PlayCarScrape(SceneObject& source) {
    if (std::exchange(_scrapeCooldownTimer, ScrapeCooldownSeconds) >= 0.0f) return;
    AudioManager::PostEvent(Sounds().playCarScrape, source);
    _scrapeSource = source;
    _scrapeFrame = Time::FrameCount();
}

void CarAudioPlayer::SetImpactEnergy(SceneObject& source, float percent) {
    AudioManager::SetValue(Sounds().setImpactEnergy, source, percent);
}

void CarAudioPlayer::SwitchSurface(const SoundSwitch& surface) {
    if (_currentSurface == surface.name) return;
    _currentSurface = surface.name;
    AudioManager::SetSwitch(surface, Owner());
}

void CarAudioPlayer::PrepareSounds(SceneObject& impactSource, SceneObject& scrapeSource) {
    for (const SoundRtpc* parameter :
         {&Sounds().setEngineRpm, &Sounds().setEngineLoad, &Sounds().setWindSpeed, &Sounds().setSurfaceSpeed,
          &Sounds().setDriftSpeed})
        AudioManager::Prepare(*parameter, Owner());
    AudioManager::Prepare(Sounds().setImpactEnergy, impactSource);
    Service<SoundEngine>().ControlsOf(scrapeSource);  // which only ever sounds, and takes no parameter
}

void CarAudioPlayer::OnUpdate() {
    if (_scrapeCooldownTimer >= 0.0f) _scrapeCooldownTimer -= Time::Delta();
    // Looked at from the frame after the scrape began on. Its object may be gone by now.
    if (_scrapeCooldownTimer > 0.0f || Time::FrameCount() <= _scrapeFrame) return;
    if (const Ref<SceneObject> source = std::exchange(_scrapeSource, nullptr))
        AudioManager::PostEvent(Sounds().stopCarScrape, *source);
}

// A scrape under way is dropped without its stop when the object is switched off or the player is destroyed,
// as a routine of the player's would be.
void CarAudioPlayer::OnDisable() {
    AudioPlayer::OnDisable();
    if (!Owner().IsActiveInHierarchy()) _scrapeSource = nullptr;
}

void CarAudioPlayer::OnDestroy() {
    AudioPlayer::OnDestroy();
    _scrapeSource = nullptr;
}

void CarAudioPlayer::PostIfValid(const SoundEvent& event) {
    if (event.IsValid()) PostEvent(event);
}

}  // namespace velkor
