/*
 * Turns game states, interstitial ads and direct calls into events that start or stop the menu and
 * podium music. Two flags hold which music the game states last asked for; they outlive a disable,
 * so OnEnable can resume from them.
 */
#include "services/audio/menu_audio_player.h"

namespace velkor {
namespace {

constexpr std::string_view PodiumAdLocation = "Podium";

}  // namespace

void MenuAudioPlayer::StartMenuMusic() {
    // The exchange empties the member before the call, so the subscriber runs at the first start
    // only, whether or not the player is live.
    if (const auto subscribe = std::exchange(_subscribeToAds, nullptr)) subscribe(*this);
    Post(Sounds().playMenuMusic);
}

void MenuAudioPlayer::OnEnable() {
    AudioPlayer::OnEnable();
    if (_isMenuMusicPlaying) StartMenuMusic();
    if (_isPodiumMusicPlaying) StartPodiumMusic();
}

void MenuAudioPlayer::OnDisable() {
    // The flags stay: they are what the screens want once the player is on again.
    if (_isMenuMusicPlaying) PostEvent(Sounds().stopMenuMusic);
    if (_isPodiumMusicPlaying) PostEvent(Sounds().stopMatchEndMusic);
    AudioPlayer::OnDisable();
}

void MenuAudioPlayer::Post(const SoundEvent& event) {
    if (IsLive()) PostEvent(event);
}

void MenuAudioPlayer::OnStateChanged(GameStateId state) {
    switch (state) {
        case GameStateId::Home:
            // Home after Home leaves here, so the music is not started twice. Coming from the
            // podium, its music stops before the menu's starts.
            if (std::exchange(_isMenuMusicPlaying, true)) break;
            if (std::exchange(_isPodiumMusicPlaying, false)) StopPodiumMusic();
            StartMenuMusic();
            break;
        case GameStateId::HudTimeTrialState:
        case GameStateId::TrackPreview:
            _isMenuMusicPlaying = false;
            // Posted whatever the flag was, which also covers music begun by a direct
            // StartMenuMusic call, since that sets no flag.
            StopMenuMusic();
            // A race can follow a podium with no menu in between.
            if (std::exchange(_isPodiumMusicPlaying, false)) StopPodiumMusic();
            break;
        case GameStateId::Podium:
        case GameStateId::RaceFinished:
            if (std::exchange(_isMenuMusicPlaying, false)) StopMenuMusic();
            if (!std::exchange(_isPodiumMusicPlaying, true)) StartPodiumMusic();
            break;
        default: break;
    }
}

void MenuAudioPlayer::OnInterstitialStarted(const std::string& location) {
    if (location == PodiumAdLocation) StopPodiumMusic();
}

void MenuAudioPlayer::OnInterstitialClosed(const std::string& location) {
    if (location == PodiumAdLocation) StartPodiumMusic();
}

}  // namespace velkor
