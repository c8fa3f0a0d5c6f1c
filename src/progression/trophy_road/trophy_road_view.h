#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "engine/math/curve.h"
#include "progression/trophy_road/trophy_road_model.h"
#include "ui/framework/view.h"
#include "ui/theme/theme.h"

namespace velkor {

class ATrophyRoadRewardView;
class LeagueTopItem;
class LeagueView;

/// The trophy road: a strip that scrolls sideways, with the bar of the present total over the bar of the
/// best, a card for each reward above them and a badge for each league below. When the total has changed
/// since the last visit the bar runs from the old total to the new one, unlocking what it passes.
class TrophyRoadView final : public AView<TrophyRoadModel> {
public:
    /// s of bar animation per trophy, and at most
    static constexpr float SecondsPerTrophy = 0.1f;
    static constexpr float LongestAnimation = 5.0f;

    TrophyRoadView();

    void Setup(const TrophyRoadModel& model) override;
    /// Keeps the scroll, for a return without animation.
    void Dismiss() override;

    float AnimationTimer() const { return _animationTimer; }
    /// The card of the first reward that can be collected now, in road order; null when there is none.
    UIRect* FirstAvailableRewardRect() const;
    void ForceScrollTo(UIRect& rect);

    void Back() { OnBack(); }
    void Collect(UniqueId id) { OnCollect(id); }
    void ShowPrizeTip(UniqueId id) { OnShowPrizeTip(id); }
    void ShowLeagueTip() { OnShowLeagueTip(); }
    void ClickedRewardLeft();
    void ClickedRewardRight();
    void SetBlockerPanel(bool enable);
    /// A drag begun on something that lies over the road, a league's banner, scrolls the road all the same.
    void OnDrag(const PointerEvent& event);
    void OnBeginDrag(const PointerEvent& event);
    void OnEndDrag(const PointerEvent& event);
    /// Collectable cards out of sight to the left, and to the right.
    std::pair<int, int> CheckRewardsAvailable();

    const std::vector<Ref<ATrophyRoadRewardView>>& Rewards() const { return _rewards; }
    const std::vector<Ref<LeagueView>>& Leagues() const { return _leagues; }
    const std::vector<Ref<LeagueTopItem>>& LeagueTops() const { return _leagueTops; }
    /// The present bar's value: k + f lies f of the way from step k to step k + 1.
    float CurrentValue() const { return _currentTrophiesSlider->Value(); }
    float MaxValue() const { return _maxTrophiesSlider->Value(); }
    float TargetValue() const { return _targetValue; }
    float LastTimeValue() const { return _lastTimeValue; }
    int Dividers() const { return static_cast<int>(_dividers.size()); }

    Event<> OnBack, OnShowLeagueTip, OnClickedRewardLeft, OnClickedRewardRight;
    Event<UniqueId> OnCollect, OnShowPrizeTip;

    Ref<Label> _currentTrophies;
    Ref<Slider> _currentTrophiesSlider;
    Ref<Label> _maxTrophies;
    Ref<Slider> _maxTrophiesSlider;
    Ref<UIRect> _contentTransform;
    Ref<ScrollView> _scrollRect;
    Ref<UIRect> _focusPoint;
    Ref<UIRect> _leagueTopParent;  ///< where the banners are pinned
    Ref<SceneObject> _rewardAvailableLeft, _rewardAvailableRight;
    Ref<SceneObject> _blockerPanel;
    Ref<UIRect> _currentTrophiesPanel, _maxTrophiesPanel;

protected:
    void OnLateUpdate() override;

private:
    void DestroyGeneratedItems();
    void AddReward(const TrophyRoadModel::RewardItem& item, float x);
    void AddLeague(const TrophyRoadModel::LeagueItem& league, float x, bool showNumber);
    void AddDivider(float x);
    /// `pinnedX` from the middle of the road's window to where each banner is pinned.
    void AddLeagueTops(const TrophyRoadModel& model, float pinnedX);
    /// The bar's value for a total, over the road's steps.
    float ValueFor(float trophies) const;
    void PlacePanel(UIRect& panel, const Slider& slider) const;
    void Animate();
    /// Plays the next league's arrival once the one before has ended.
    void PlayDueLeagueAnimation();

    std::vector<int> _steps;  ///< the trophies of each step of the road, ascending
    std::vector<Ref<ATrophyRoadRewardView>> _rewards;
    std::vector<Ref<LeagueView>> _leagues;
    std::vector<Ref<LeagueTopItem>> _leagueTops;
    std::vector<Ref<SceneObject>> _dividers;
    std::vector<Ref<SceneObject>> _leagueAnimations;
    /// The leagues that the bar has reached and whose arrival is still to play, first reached first.
    std::deque<TrophyRoadModel::LeagueItem> _leaguesDue;
    float _leagueAnimationLeft = 0.0f;  ///< s of the arrival on screen
    float _animationTimer = 0.0f;       ///< s
    float _animationTime = 0.0f;        ///< s
    int _lastTimeTrophies = 0, _targetTrophies = 0;
    float _lastTimeValue = 0.0f, _targetValue = 0.0f;
    float _stepWidth = 0.0f;
    float _currentScroll = -1.0f;  ///< the normalized scroll at the last dismissal; -1 for none
    /// Per league, in the model's order: whether its arrival has been shown, or was reached before.
    std::vector<std::pair<TrophyRoadModel::LeagueItem, bool>> _leagueItems;
    Curve curve;
};

void BuildTrophyRoadView(TrophyRoadView& view);

}  // namespace velkor
