/*
 * Tests the ranking list of the tour rewards overlay: first how its rows are pooled across calls,
 * then how one pooled row presents a result. The fixture spawns the overlay under the canvas root,
 * and the test reads the rows straight from the overlay's cache. The second half reuses the rows
 * that the first leaves behind, so their order matters.
 */
#include "progression/tour_map/tour_rewards_overlay.h"

#include "data/config_database.h"
#include "engine/canvas/canvas.h"
#include "tests/ui/ui_test_base.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

class TourRewardsOverlayTest : public UITest {
protected:
    const std::shared_ptr<ConfigDatabase> database = ConfigDatabase::BuiltIn();
    const TourData& tour = *database->Tours()[0];
    TourRewardsOverlay& overlay = theme::Spawn(Service<Canvas>().Root(), BuildTourRewardsOverlay);
};

TEST_F(TourRewardsOverlayTest, ThePoolGrowsToOneRowAPlayerMakesADestroyedRowAgainAndShowsEachOutcome) {
    std::vector<Ref<TourCardRankingItem>>& rows = overlay.cachedTourCardRankingItems;
    overlay.PopulateRankingItems(2, tour, 0, 10);
    ASSERT_EQ(rows.size(), 2u);
    const Ref<TourCardRankingItem> first = rows[0];
    // The cache still has an entry for this row, so the next call has to notice that its object is
    // gone and make another in its place.
    rows[1]->Owner().Destroy();
    Step();
    overlay.PopulateRankingItems(4, tour, 0, 10);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], first);
    for (const Ref<TourCardRankingItem>& row : rows) EXPECT_TRUE(row);
    // Asking for fewer keeps all four rows, and four children under the list show that the
    // destroyed row left none behind.
    overlay.PopulateRankingItems(3, tour, 0, 10);
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(overlay.listRootElement->Owner().Children().size(), 4u);

    struct Case {
        int trophies;
        bool win;
        Ref<Picture> TourCardRankingItem::* trophyIcon;
    };
    // The sign of the trophies picks the icon, while the win flag alone picks background and
    // chest: 0 trophies with a win shows the no-change icon on the winner's background.
    const Case cases[] = {{12, true, &TourCardRankingItem::winTrophyIcon},
                          {-5, false, &TourCardRankingItem::loseTrophyIcon},
                          {0, true, &TourCardRankingItem::noChangeTrophyIcon}};
    for (const auto& [trophies, win, trophyIcon] : cases) {
        TourCardRankingItem& row = *rows[0];
        row.SetData(3, 250, trophies, 7, win);
        EXPECT_EQ(row.rankLabel->Text(), "3rd");
        EXPECT_EQ(row.trophyLabel->Text(), std::to_string(trophies));
        EXPECT_EQ(row.softCurrencyLabel->Text(), "250");
        EXPECT_EQ(row.questPointsLabel->Text(), "7");
        for (const auto icon : {&TourCardRankingItem::winTrophyIcon, &TourCardRankingItem::loseTrophyIcon,
                                &TourCardRankingItem::noChangeTrophyIcon})
            EXPECT_EQ((row.*icon)->Owner().IsActive(), icon == trophyIcon) << trophies;
        EXPECT_EQ(row.winRankingBackground->Owner().IsActive(), win);
        EXPECT_EQ(row.winChest->Owner().IsActive(), win);
        EXPECT_NE(row.loseRankingBackground->Owner().IsActive(), win);
        EXPECT_NE(row.loseChest->Owner().IsActive(), win);
    }
}

}  // namespace
}  // namespace velkor
