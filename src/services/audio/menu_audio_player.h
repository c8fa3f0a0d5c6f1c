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
    void SubscribeToAdsWith(AdsSubscriber subscribeToAds) { _subscribeToAds = std::move(subscribeToAds); }

    void StartMenuMusic() override;
    void StopMenuMusic() override { Post(Sounds().stopMenuMusic); }
    void StartPodiumMusic() { Post(Sounds().playMatchEndMusic); }
    void StopPodiumMusic() { Post(Sounds().stopMatchEndMusic); }
    void MainClick() override { Post(Sounds().mainClick); }
    void MainClickMinor() override { Post(Sounds().mainClickMinor); }
    void MainToggle() override { Post(Sounds().mainToggle); }
    void MainStart() override { Post(Sounds().mainStart); }
    void MainBack() override { Post(Sounds().mainBack); }
    void MainSelectCar() override { Post(Sounds().mainSelectCars); }
    /// Off, it is silent: its music stops and it plays nothing. On again, it plays the music that the
    /// screens have asked for meanwhile.
    void SetActive(bool active) override { SetEnabled(active); }

    void OnStateChanged(GameStateId state);
    void OnInterstitialStarted(const std::string& location) override;
    void OnInterstitialClosed(const std::string& location) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Post(const SoundEvent& event);

    AdsSubscriber _subscribeToAds;
    bool _isMenuMusicPlaying = false;
    bool _isPodiumMusicPlaying = false;
};

}  // namespace velkor
