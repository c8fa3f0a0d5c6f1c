/*
 * Holds the menus' top bar: a model for a full refresh, the trophy-road widget and the view that
 * shows both. Values come in through Setup or the change methods, and button presses go out as
 * events. The view remembers the amounts on its labels, which trail the real ones during a count.
 * Its references are public because free builder functions fill them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "progression/leagues/league_view.h"
#include "ui/framework/view.h"
#include "ui/widgets/effects/gradient_effect.h"
#include "ui/widgets/labels/cyclic_lettering.h"
#include "ui/widgets/tweens/tween_trophy_reward_slider.h"

namespace velkor {

struct TopBarModel {
    int Trophies = 0;  ///< over all the player's cars
    int SoftCurrency = 0;
    int HardCurrency = 0;
    std::string ProfileSprite;
    std::string PlayerName;
    bool ShowBackButton = false;
    // True shows the home button, false the settings button in the same place.
    bool ShowLobbyInsteadOfSettings = false;
    bool RewardAvailableOnTrophyRoad = false;
    std::string LeagueIcon;
    std::string SubLeague;
    float NextRewardRatio = 0.0f;  ///< towards the next trophy-road reward; the bar clamps it to 0..1
};

/// The progress towards the next trophy-road reward, which turns into a call to collect once one waits.
class TopBarTrophyRoadAnimationView final : public UIComponent {
public:
    // Restarts the punch from normal scale; the call to collect appears when it ends.
    void PlayTrophyRoadReward();
    /// Where the reward sequence ends.
    void SetFinalAnimationState() { FinishAnimation(); }
    // Jumps to the call to collect and starts the lettering and the shine. It does not need
    // TurnGraphicsOn first.
    void FinishAnimation();
    void TurnGraphicsOn();
    void TurnGraphicsOff();
    void PlayTrophyRewardSlider(float ratio) { _slider->Play(ratio); }
    void SetTrophyRewardSlider(float ratio) { _slider->Set(ratio); }

    Ref<CyclicLettering> _cyclicLettering;
    Ref<CycleGradientEffectAlpha> _alphaEffect;
    Ref<TweenTrophyRewardSlider> _slider;
    // Graphics that belong to a reward and are switched as a group. A new one must be added here
    // to disappear when no reward waits.
    std::vector<Ref<SceneObject>> _turnOffGraphics;
    Ref<SceneObject> _collectBackground, _animatedBlackBar, _tapToCollectPanel, _collectText;

private:
    Tween _newReward;  ///< the reward sequence
};

/// The strip across the top of the menus: trophies with the league, the currencies, and who the player is.
class TopBarView final : public AView<TopBarModel> {
public:
    // Overwrites the amounts and drops running counts, so a change still being counted is replaced
    // by the model's value.
    void Setup(const TopBarModel& model) override;
    void Present(bool wasOnScreen) override;
    void Dismiss() override;

    void TrophiesChangeInstant(int trophies, bool rewardAvailable, float ratio, std::string_view leagueSprite,
                               std::string_view subLeague);
    void TrophiesChangeToFinalState(int trophies, bool rewardAvailable, float ratio,
                                    std::string_view leagueSprite, std::string_view subLeague);
    // Counts from the amount on show, then ends as TrophiesChangeInstant does.
    void TrophiesChangeAnimated(int trophies, bool rewardAvailable, float ratio, std::string leagueSprite,
                                std::string subLeague);
    Routine TrophiesChangedIterator(int trophies, bool rewardAvailable, float ratio, std::string leagueSprite,
                                    std::string subLeague);

    /// Counts the label to the amount over 1 s.
    void SoftCurrencyChanged(int soft);
    void HardCurrencyChanged(int hard);
    void NameChanged(const std::string& name) { _name->SetText(name); }
    void ProfileImageChanged(std::string_view sprite) { _profileImage->SetSprite(sprite); }
    void ShowSocialMediaTip(bool show) { _socialMediaTip->SetActive(show); }

    // The buttons' click targets. They hold no logic: what a press does is up to the subscribers
    // of the matching event.
    void OpenProfile() { OnOpenProfile(); }
    void OpenCoinsStore() { OnOpenCoinsStore(); }
    void OpenGemsStore() { OnOpenGemsStore(); }
    void OpenSettings() { OnOpenSettings(); }
    void GotoLobby() { OnGotoLobby(); }
    void Back() { OnBack(); }
    void OpenTrophyRoad() { OnOpenTrophyRoad(); }
    void OpenLeaderboards() { OnOpenLeaderboards(); }

    // These accessors dereference what BuildTopBarView fills, so they need a built view.
    UIRect& TrophyRoadRect() const { return *_trophyRoadRect; }
    UIRect& GetLobbyHighlightArea() const { return *_ftueHighlightArea; }
    UIRect& TrophiesRect() const { return _trophies->GetRect(); }
    UIRect& SoftRect() const { return _softCurrency->GetRect(); }
    UIRect& HardRect() const { return _hardCurrency->GetRect(); }
    const std::string& TrophySprite() const { return _trophySprite; }
    const std::string& SoftSprite() const { return _softSprite; }
    const std::string& HardSprite() const { return _hardSprite; }
    // What the label reads now, not the target: halfway through a count from 100 to 130 this is
    // 115.
    int ShownTrophies() const { return _trophiesAmout; }
    int ShownSoft() const { return _softAmount; }
    int ShownHard() const { return _hardAmount; }

    Event<> OnOpenProfile, OnOpenCoinsStore, OnOpenGemsStore, OnOpenSettings, OnGotoLobby, OnBack,
        OnOpenTrophyRoad, OnOpenLeaderboards;

    Ref<Label> _trophies, _softCurrency, _hardCurrency, _name;
    Ref<Picture> _profileImage;
    Ref<SceneObject> _backButton, _settingsButton, _lobbyButton, _socialMediaTip;
    Ref<LeagueView> _league;
    Ref<TopBarTrophyRoadAnimationView> _trophyRoadAnimationView;
    Ref<UIRect> _ftueHighlightArea, _trophyRoadRect, _bar;

private:
    // Writes each step through the pointer, which is how ShownSoft and ShownHard follow the label.
    Routine Count(Ref<Label> label, int* shown, int target);

    // The same paths as the icons in BuildTopBarView. Change both places together, or the sprites
    // handed out will differ from those on the bar.
    std::string _trophySprite = "icons/trophy";
    std::string _softSprite = "icons/coin";
    std::string _hardSprite = "icons/gem";
    int _trophiesAmout = 0;
    int _softAmount = 0;
    int _hardAmount = 0;
    Tween _slideIn;
};

void BuildTopBarView(TopBarView& view);

}  // namespace velkor
