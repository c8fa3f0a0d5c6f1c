/*
 * Checks how the roster model sorts cars into tiers, and how the view of one tier lays out its
 * tiles. The second test feeds one view a varying number of cards cut from the whole roster, so
 * each `Setup` has to cope with the tiles left from the one before.
 */
#include <numeric>

#include "engine/canvas/canvas.h"
#include "screens/garage/car_selection_controller.h"
#include "screens/garage/car_selection_view.h"
#include "tests/screens/garage/garage_test_base.h"
#include "ui/theme/node.h"

namespace velkor {
namespace {

class CarRoster : public GarageTest {};

TEST_F(CarRoster, EveryCarStandsUnderItsOwnTierAndEveryTierUpToTheHighestHasAGroup) {
    const CarSelectionModel model = CarSelectionController::BuildModel(game);
    const auto& cars = Profile().inventory.GetAllCars();
    int highest = -1;
    for (const auto& car : cars) highest = std::max(highest, car->Data()->config->tier);
    ASSERT_GT(highest, 0) << "the catalogue has cars of more than one tier";

    std::vector<int> tiers;
    size_t cards = 0;
    for (const auto& [tier, group] : model.CarsByTier) {
        tiers.push_back(tier);
        cards += group.size();
        for (const auto& card : group) EXPECT_EQ(Profile().FindCar(card.carId)->Data()->config->tier, tier);
    }
    // Tiers run from 0 without a gap, a highest of 2 giving 0, 1, 2, so a tier with no cars needs
    // a group too. Comparing vectors also checks order, so the groups must come lowest first.
    std::vector<int> expected(static_cast<size_t>(highest) + 1);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(tiers, expected);
    EXPECT_EQ(cards, cars.size()) << "each car once";
}

TEST_F(CarRoster, AnOddTierEndsWithOneComingSoonTileAndAnEvenOneWithNone) {
    const CarSelectionModel model = CarSelectionController::BuildModel(game);
    std::vector<CarThumbnailView::ViewModel> all;
    for (const auto& [tier, group] : model.CarsByTier) all.insert(all.end(), group.begin(), group.end());
    // The largest group below takes three cards.
    ASSERT_GE(all.size(), 3u);

    CarSelectionTierGroupView& group = theme::Spawn(Service<Canvas>().Root(), BuildCarSelectionTierGroupView);
    // The tiles under the separator: a card each, then what evens out the row.
    const auto tiles = [&] {
        std::vector<bool> cards;
        // A tile that is not a card reads as false; inactive tiles are not listed.
        for (UIRect* tile : group.cardsRoot->ActiveChildren())
            cards.push_back(tile->Owner().GetComponent<CarThumbnailView>() != nullptr);
        return cards;
    };
    const auto first = [&](size_t count) {
        return CarSelectionTierGroupView::ViewModel{
            {all.begin(), all.begin() + static_cast<ptrdiff_t>(count)}, "T2"};
    };
    group.Setup(first(1));
    EXPECT_THAT(tiles(), testing::ElementsAre(true, false));
    // Cards made after the tile go before it.
    group.Setup(first(3));
    EXPECT_THAT(tiles(), testing::ElementsAre(true, true, true, false));
    EXPECT_EQ(group._tierSeparatorLabel->Text(), "T2");
    // Going from three cards to two takes away both the third card and the tile that evened out
    // the row.
    group.Setup(first(2));
    EXPECT_THAT(tiles(), testing::ElementsAre(true, true));
}

}  // namespace
}  // namespace velkor
