/*
 * Lays out the rows that show what each finishing place brings, and grows the pool that keeps
 * them. The two builders bind widgets to the refs of a row or of the overlay, so they must have
 * run before `SetData` or `PopulateRankingItems` uses those refs. Populating only spawns rows;
 * their numbers arrive with a `SetData` call on each row.
 */
#include "progression/tour_map/tour_rewards_overlay.h"

#include "foundation/text/formatting.h"
#include "ui/theme/theme.h"

namespace velkor {

using namespace theme;

// Two separate inputs choose the pictures: `win` picks the background and chest, while the sign of
// `trophyReward` picks the trophy icon. A row with `win` set and -3 trophies therefore shows the
// gold chest beside the loss icon. Each alternative is switched on or off on every call, so a row
// can be filled again with other values.
void TourCardRankingItem::SetData(int rank, int softReward, int trophyReward, int questReward, bool win) {
    rankLabel->SetText(Utils::ToOrdinal(rank));
    trophyLabel->SetText(Utils::FormatNumber(trophyReward));
    softCurrencyLabel->SetText(Utils::FormatNumber(softReward));
    questPointsLabel->SetText(Utils::FormatNumber(questReward));
    winTrophyIcon->Owner().SetActive(trophyReward > 0);
    loseTrophyIcon->Owner().SetActive(trophyReward < 0);
    noChangeTrophyIcon->Owner().SetActive(trophyReward == 0);
    winRankingBackground->Owner().SetActive(win);
    winChest->Owner().SetActive(win);
    loseRankingBackground->Owner().SetActive(!win);
    loseChest->Owner().SetActive(!win);
}

void BuildTourCardRankingItem(TourCardRankingItem& item) {
    // One sprite serves for all three outcomes, told apart by tint. Each copy gets its own ref,
    // and they are layered in one spot so that `SetData` can show one without moving the row's
    // other parts.
    const auto trophy = [](Color color, Ref<Picture>& icon) {
        return Icon("icons/trophy", 32).Tint(color).Into(icon);
    };
    const Node row =
        Row(Gap::Small, Heading().Width(72).Into(item.rankLabel),
            Layers(Icon("icons/chest_gold", 48).Into(item.winChest),
                   Icon("icons/chest_bronze", 48).Into(item.loseChest)),
            Spacer(), Icon("icons/coin", 32), Digits(TextSize::Body).Into(item.softCurrencyLabel),
            Layers(trophy(Colors::Good, item.winTrophyIcon), trophy(Colors::Danger, item.loseTrophyIcon),
                   trophy(Colors::Muted, item.noChangeTrophyIcon)),
            Digits(TextSize::Body).Into(item.trophyLabel), Icon("glyph/star", 32).Tint(Colors::SoftCurrency),
            Digits(TextSize::Body).Into(item.questPointsLabel))
            .Padding(Gap::Small)
            .Height(64);
    Compose(item,
            Layers(Block(Colors::Good.WithAlpha(0.25f)).Fill().Into(item.winRankingBackground),
                   Block(Colors::Danger.WithAlpha(0.25f)).Fill().Into(item.loseRankingBackground), row));
}

void TourRewardsOverlay::PopulateRankingItems(int numberOfPlayersPerMatch, const TourData& /*tour*/,
                                              int /*minDailyUnlockPoints*/, int /*maxDailyUnlockPoints*/) {
    // The count is raised to 0 before the cast, as -1 would otherwise become a huge unsigned
    // number of rows.
    for (size_t index = 0; index < static_cast<size_t>(std::max(numberOfPlayersPerMatch, 0)); ++index) {
        // Going up from 0, the pool holds at least `index` rows here, so an appended row lands at
        // `index`. With 2 rows cached and 4 players, rows 2 and 3 are appended. A ref that has
        // become null is filled in its own slot instead.
        if (cachedTourCardRankingItems.size() < index + 1)
            cachedTourCardRankingItems.emplace_back(Spawn(*listRootElement, tourCardRankingItemTemplate));
        else if (!cachedTourCardRankingItems[index])
            cachedTourCardRankingItems[index] = Spawn(*listRootElement, tourCardRankingItemTemplate);
    }
}

void BuildTourRewardsOverlay(TourRewardsOverlay& overlay) {
    Compose(overlay, Panel(Gap::Small, Column(Gap::Tiny).Into(overlay.listRootElement)).Width(640));
}

}  // namespace velkor
