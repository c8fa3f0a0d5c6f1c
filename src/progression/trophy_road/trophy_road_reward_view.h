#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "progression/trophy_road/trophy_road_model.h"
#include "ui/theme/theme.h"

namespace velkor {

class CarUpgradeKitView;

/// One stop on the trophy road: its threshold, what it gives, and whether it is locked, ready to collect
/// or collected. The three layouts differ only in how they show what it gives.
class ATrophyRoadRewardView : public UIComponent {
public:
    virtual void Setup(const TrophyRoadModel::RewardItem& itemModel);
    /// The trophy bar has reached it.
    void UpdateUnlock(bool unlocked);
    /// Bound to a tap on the item.
    void Clicked();

    bool CanCollect() const { return _canCollect; }
    int Trophies() const { return _threshold; }
    UniqueId RewardId() const { return _rewardId; }
    bool Unlocked() const { return _unlocked; }
    UIRect& RectT() const { return _canvasGroup->GetRect(); }

    Event<UniqueId> OnColllect, OnShowTip;

    Ref<Label> _trophies;
    Ref<SceneObject> _lockedIcon, _collectedIcon;
    Ref<Graphic> _canCollected;
    Ref<SceneObject> _collectTip;
    Ref<SceneObject> _nextPrize;
    Ref<UIGroup> _canvasGroup;
    Ref<SceneObject> _lineImage;

protected:
    void OnEnable() override;

private:
    void PlayUnlock();
    void PlayCollect();
    void PlayCollected();

    UniqueId _rewardId;
    int _threshold = 0;
    bool _collected = false, _unlocked = false, _justCollected = false, _canCollect = false;
    Tween _director;
};

class SingleItemTrophyRoadRewardView final : public ATrophyRoadRewardView {
public:
    void Setup(const TrophyRoadModel::RewardItem& itemModel) override;
    Picture& Icon() const { return *_icon; }

    Ref<Picture> _icon;
    Ref<Label> _amount, _title;
};

class DoubleItemTrophyRoadRewardView final : public ATrophyRoadRewardView {
public:
    struct IconInfo {
        int Index = 0;  ///< which reward it shows
        Ref<Picture> Icon;
    };

    void Setup(const TrophyRoadModel::RewardItem& itemModel) override;

    std::vector<IconInfo> _icons;
    std::vector<Ref<Label>> _amounts, _titles;
};

class UpgradeKitTrophyRoadRewardView final : public ATrophyRoadRewardView {
public:
    void Setup(const TrophyRoadModel::RewardItem& itemModel) override;

    Ref<CarUpgradeKitView> _upgradeKitView;
    Ref<Label> _amount, _title;
};

void BuildSingleItemTrophyRoadRewardView(SingleItemTrophyRoadRewardView& view);
void BuildDoubleItemTrophyRoadRewardView(DoubleItemTrophyRoadRewardView& view);
void BuildUpgradeKitTrophyRoadRewardView(UpgradeKitTrophyRoadRewardView& view);

/// Makes the item for a reward under `parent`, with the layout that its rewards call for: two rewards
/// share one card, an upgrade kit has its own, and a single currency shows its icon at half size.
ATrophyRoadRewardView& SpawnTrophyRoadRewardItem(UIRect& parent, const TrophyRoadModel::RewardItem& item);

}  // namespace velkor
