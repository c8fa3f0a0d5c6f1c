#pragma once

#include "data/game_state_id.h"
#include "services/audio/audio_manager.h"
#include "store/ads/ads_interstitial_listener.h"

namespace velkor {

/// The clicks and the music of the menus.
struct MenuAudioCollection : AudioCollection {
    MenuAudioCollection() : AudioCollection({"Menu", "MenuMusic"}) {}

    SoundEvent playMenuMusic{"PlayMenuMusic"};
    SoundEvent stopMenuMusic{"StopMenuMusic"};
    SoundEvent playMatchEndMusic{"PlayMatchEndMusic"};
    SoundEvent stopMatchEndMusic{"StopMatchEndMusic"};
    SoundEvent mainClick{"MainClick"};
    SoundEvent mainClickMinor{"MainClickMinor"};
    SoundEvent mainToggle{"MainToggle"};
    SoundEvent mainStart{"MainStart"};
    SoundEvent mainSelectCars{"MainSelectCars"};
    SoundEvent mainBack{"MainBack"};
    SoundEvent mainStore{"MainStore"};
    SoundEvent mainStoreBuy{"MainStoreBuy"};
};

/// The sounds that every screen may play.
class IMenuAudioPlayer {
public:
    virtual ~IMenuAudioPlayer() = default;

    virtual void StartMenuMusic() = 0;
    virtual void StopMenuMusic() = 0;
    virtual void MainClick() = 0;
    virtual void MainClickMinor() = 0;
    virtual void MainToggle() = 0;
    virtual void MainStart() = 0;
    virtual void MainSelectCar() = 0;
    virtual void MainBack() = 0;
    virtual void SetActive(bool active) = 0;
};

class NullMenuAudioPlayer final : public IMenuAudioPlayer {
public:
    void StartMenuMusic() override {}
    void StopMenuMusic() override {}
    void MainClick() override {}
    void MainClickMinor() override {}
    void MainToggle() override {}
    void MainStart() override {}
    void MainSelectCar() override {}
    void MainBack() override {}
    void SetActive(bool) override {}
};

/// Plays the menus' sounds, and changes the music with the screen.
class MenuAudioPlayer : public AudioPlayer<MenuAudioCollection>,
                        public IMenuAudioPlayer,
                        public IAdsInterstitialListener {
public:
    using AdsSubscriber = std::function<void(IAdsInterstitialListener&)>;

    /// `subscribeToAds` is called once, when the menu music first starts.
    explicit MenuAudioPlayer(AdsSubscriber subscribeToAds = nullptr)
        : _subscribeToAds(std::move(subscribeToAds)) {}

    void StartMenuMusic() override;
    void StopMenuMusic() override { PostEvent(Sounds().stopMenuMusic); }
    void StartPodiumMusic() { PostEvent(Sounds().playMatchEndMusic); }
    void StopPodiumMusic() { PostEvent(Sounds().stopMatchEndMusic); }
    void MainClick() override { PostEvent(Sounds().mainClick); }
    void MainClickMinor() override { PostEvent(Sounds().mainClickMinor); }
    void MainToggle() override { PostEvent(Sounds().mainToggle); }
    void MainStart() override { PostEvent(Sounds().mainStart); }
    void MainBack() override { PostEvent(Sounds().mainBack); }
    void MainSelectCar() override { PostEvent(Sounds().mainSelectCars); }
    void SetActive(bool active) override { Owner().SetActive(active); }

    void OnStateChanged(GameStateId state);
    void OnInterstitialStarted(const std::string& location) override;
    void OnInterstitialClosed(const std::string& location) override;

private:
    AdsSubscriber _subscribeToAds;
    bool _isMenuMusicPlaying = false;
    bool _isPodiumMusicPlaying = false;
};

}  // namespace velkor
