#pragma once

#include "engine/animation/tween.h"
#include "screens/race/podium/podium_model.h"
#include "ui/theme/theme.h"

namespace velkor {

/// The car's trophies in its tour. It counts to their new number, and changes tour on the way if they say so.
class PodiumTrophyCounter final : public UIComponent {
public:
    void Setup(const PodiumModel::TourInfoModel& info);
    void AnimateTourRewards();

    Ref<Picture> tourIcon;
    Ref<Label> tourName, currentTrophies;
    Ref<UIRect> promotionBadge, demotionBadge;

private:
    void Count(int trophies);
    void ShowTour();
    void AnimateTourChangeTransition(UIRect& badge);
    const PodiumModel::Tour& ShownTour() const { return _tourChanged ? *_info.NextTour : _info.CurrentTour; }

    PodiumModel::TourInfoModel _info;
    bool _tourChanged = false;
};

void BuildPodiumTrophyCounter(PodiumTrophyCounter& counter);

}  // namespace velkor
