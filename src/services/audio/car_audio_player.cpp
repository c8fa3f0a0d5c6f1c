#include "services/audio/car_audio_player.h"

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
    StartRoutine(StopCarScrape(source));
}

Routine CarAudioPlayer::StopCarScrape(Ref<SceneObject> source) {
    while (_scrapeCooldownTimer > 0.0f) co_await NextFrame();
    if (source) AudioManager::PostEvent(Sounds().stopCarScrape, *source);
}

void CarAudioPlayer::SetImpactEnergy(SceneObject& source, float percent) {
    AudioManager::SetValue(Sounds().setImpactEnergy, source, percent);
}

void CarAudioPlayer::SwitchSurface(const SoundSwitch& surface) {
    if (_currentSurface == surface.name) return;
    _currentSurface = surface.name;
    AudioManager::SetSwitch(surface, Owner());
}

void CarAudioPlayer::OnUpdate() {
    if (_scrapeCooldownTimer >= 0.0f) _scrapeCooldownTimer -= Time::Delta();
}

void CarAudioPlayer::PostIfValid(const SoundEvent& event) {
    if (event.IsValid()) PostEvent(event);
}

}  // namespace velkor
