#pragma once

#include <vector>

#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"

namespace velkor {

struct TourData;

/// What one finishing place of a tour's race brings: coins, trophies won or lost, and quest points.
class TourCardRankingItem final : public UIComponent {
public:
    void SetData(int rank, int softReward, int trophyReward, int questReward, bool win);

    Ref<Label> softCurrencyLabel, trophyLabel, rankLabel, questPointsLabel;
    Ref<Picture> winTrophyIcon, loseTrophyIcon, noChangeTrophyIcon;
    Ref<Graphic> winRankingBackground, loseRankingBackground;
    Ref<Picture> winChest, loseChest;
};

void BuildTourCardRankingItem(TourCardRankingItem& item);

/// A pool of ranking rows, one a place of a race. The caller fills them with `SetData`.
class TourRewardsOverlay final : public UIComponent {
public:
    using ItemTemplate = void (*)(TourCardRankingItem&);

    /// Grows the pool to one row a player, and makes again any row that has been destroyed. Rows beyond that
    /// stay as they are. The tour and the daily unlock points are the caller's to show.
    void PopulateRankingItems(int numberOfPlayersPerMatch, const TourData& tour, int minDailyUnlockPoints,
                              int maxDailyUnlockPoints);

    ItemTemplate tourCardRankingItemTemplate = BuildTourCardRankingItem;
    Ref<UIRect> listRootElement;
    std::vector<Ref<TourCardRankingItem>> cachedTourCardRankingItems;
};

void BuildTourRewardsOverlay(TourRewardsOverlay& overlay);

}  // namespace velkor
