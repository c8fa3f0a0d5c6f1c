#pragma once

#include <functional>

#include "foundation/unique_id.h"
#include "screens/game/game_context.h"
#include "screens/game/home_count_up.h"
#include "screens/home/top_bar_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

/// Asked before a screen may be left; it answers through the continuation, true to let the player go.
using LeaveConfirmation = std::function<void(std::function<void(bool)>)>;

class ITopBarController {
public:
    virtual ~ITopBarController() = default;
    virtual void Setup(GameContext& gameContext, LeaveConfirmation onLeaveConfirmation) = 0;
    /// The tip shows until the settings are opened, which runs `onTap` once.
    virtual void ShowSocialMediaTip(std::function<void()> onTap) = 0;
};

/// Drives the top bar of one screen. Each screen makes its own over the one pooled view.
class TopBarViewController final : public AViewController<TopBarView>, public ITopBarController {
public:
    TopBarViewController(GameContext& gameContext, UIContext& uiContext,
                         LeaveConfirmation onLeaveConfirmation);

    void Setup(GameContext& gameContext, LeaveConfirmation onLeaveConfirmation) override;
    void ShowSocialMediaTip(std::function<void()> onTap) override;
    void HideSocialMediaTip();
    TopBarModel GetViewModel() const;

    UIRect& TrophyRoadRect() const { return _view->TrophyRoadRect(); }
    UIRect& GetLobbyHighlightArea() const { return _view->GetLobbyHighlightArea(); }

    // The view's buttons.
    void ShowProfilePopup();
    void ShowCoinsStore();
    void ShowGemsStore();
    void OpenSettings();
    void GotoLobby();
    void Back();
    void OpenTrophyRoad();
    void OpenLeaderboards();

    // The profile's changes.
    void OnTrophiesChanged(int trophies, int trophiesChange);
    void OnSoftChanged(int soft, int softChange);
    void OnHardChanged(int hard, int hardChange);
    void OnNameChanged(const std::string& name) { _view->NameChanged(name); }
    void OnProfileImageChanged(UniqueId id);
    void Resync();

private:
    struct TrophyRoadProgress {
        std::string leagueIcon;
        std::string subLeague;
        bool claimable = false;
        float ratio = 0.0f;
    };

    void RegisterViewEvents() override;
    void UnregisterViewEvents() override;
    void RegisterProfileEvents();
    void Confirmed(std::function<void()> step);
    void OpenStore(const char* section, const char* comingFrom);
    void CurrencyChanged(int change, UIRect& target, const std::string& sprite,
                         void (TopBarView::*count)(int), int (PrivateProfile::*amount)() const);
    /// What a race granted that home has still to count up; null when nothing waits.
    const HomeCountUp::Waiting* CountUpWaiting() const;
    TrophyRoadProgress ProgressFor(int trophies) const;
    void PresentFlyingTrophies(int trophiesChange, TrophyRoadProgress progress, int trophies);
    void AnimateTopBarTrophyRoad(int trophies, const TrophyRoadProgress& progress);
    Ref<UIRect> GetTrophiesSource() const;

    GameContext& _gameContext;
    std::function<void()> _openSettingsCallBack;
    LeaveConfirmation OnLeaveCofirmation;
    Subscriptions _profileSubscriptions;
};

}  // namespace velkor
