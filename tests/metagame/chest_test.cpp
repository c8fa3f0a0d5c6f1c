/*
 * Checks when chests of each kind become ready, what opening one costs, and how older reward
 * amounts and pending chests behave. Chest builds an item whose date is given in minutes from the
 * fake device's boot time. The tests never step the world, so the expected minutes are whole
 * numbers.
 */
#include "metagame/profile/chest_item.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/platform/system/fake_device.h"

namespace velkor {
namespace {

using enum ChestType;

struct Chests : WorldTest {
    /// Takes an hour and ten points, and piles up to three.
    ChestItem Chest(ChestType type, std::optional<int> dueInMinutes = {}, int points = 0) const {
        // A missing date is not the same as 0: the first means that no wait was started, the
        // second that it ends right now.
        const auto data = std::make_shared<ChestData>();
        data->titleKey = "Level {0}";
        data->config = {"", type, 3600, 3, 10, {{.tour = 0}, {.tour = 1}, {.tour = 2}}};
        const auto date = dueInMinutes ? std::optional(now.AddMinutes(*dueInMinutes)) : std::nullopt;
        return ChestItem(data, {.unlockPoints = points, .lockedUntil = date});
    }

    const DateTime now = FakeDevice::Install(world).bootTime;
};

TEST_F(Chests, EachKindUnlocksInItsOwnWay) {
    // Past the date, one chest is ready plus one for each full hour, up to three: -61 gives 2, and
    // -600 would give 11 but stops at 3. At exactly 0 the count is still 0, yet the chest opens.
    // Daily needs both the time and 10 points, while Quest goes by points alone and ignores the
    // date.
    const struct {
        ChestType type;
        std::optional<int> dueInMinutes;
        int points;
        std::tuple<int, bool, double, bool> readyUnlockingMinutesOpens;
    } rows[] = {
        {Free, {}, 0, {1, false, 0, true}},    {Free, 30, 0, {0, true, 30, false}},
        {Free, 0, 0, {0, false, 0, true}},     {Free, -30, 0, {1, false, 0, true}},
        {Free, -600, 0, {3, false, 0, true}},  {Cycle, {}, 0, {0, false, 60, false}},
        {Tutorial, 5, 0, {0, true, 5, false}}, {Cycle, 0, 0, {0, false, 0, true}},
        {Daily, -1, 4, {1, true, 0, false}},   {Daily, 5, 10, {0, true, 5, false}},
        {Daily, -61, 10, {2, false, 0, true}}, {Quest, 30, 10, {0, false, 0, true}},
        {Quest, {}, 9, {0, false, 0, false}},  {Store, 30, 10, {0, false, 0, false}},
    };
    for (const auto& row : rows) {
        const ChestItem chest = Chest(row.type, row.dueInMinutes, row.points);
        EXPECT_EQ(std::tuple(chest.CurrentAccumulated(), chest.IsUnlocking(),
                             chest.RemainingTimeToUnlock().TotalMinutes(), chest.CanOpen()),
                  row.readyUnlockingMinutesOpens)
            << "row " << &row - rows;
    }
}

TEST_F(Chests, OpeningTakesOneFromThePileAndItsPoints) {
    // Opening moves the date on by an hour, from -30 to 30. At -150 the pile is full, so the time
    // beyond -120 is dropped first, and -120 + 60 = -60.
    for (const auto [due, dueAfter] : {std::pair<std::optional<int>, int>{{}, 60}, {-30, 30}, {-150, -60}}) {
        ChestItem chest = Chest(Free, due);
        chest.UpdateAfterOpen();
        EXPECT_EQ(chest.lockedUntil, now.AddMinutes(dueAfter));
    }

    // A full pile loses exactly one, even when it is asked in the same instant.
    ChestItem full = Chest(Daily, -150, 30);
    full.UpdateAfterOpen();
    EXPECT_EQ(full.CurrentAccumulated(), 2);
    EXPECT_EQ(full.currentUnlockPoints, 20);

    ChestItem daily = Chest(Daily, -1, 4);
    std::pair<int, int> reported;
    daily.OnUnlockPointsChanged.Connect([&](int points, int delta) { reported = {points, delta}; });
    daily.UpdateUnlockPoints(20);
    // The points stop at 10, so listeners hear the real change from 4, which is 6, and not the 20
    // passed in.
    EXPECT_EQ(reported, std::pair(10, 6));
}

TEST_F(Chests, TheTableGoesByTourOrByClanLevel) {
    ChestItem clan = Chest(Clan);
    clan.level = 2;
    // Levels count from 0 but are shown from 1.
    EXPECT_EQ(clan.Title(), "Level 3");
    EXPECT_EQ(clan.Items().tour, 2);

    ChestItem chest = Chest(Cycle);
    // A tour past the end of the table uses the last row, while a negative one throws.
    chest.tour = 9;
    EXPECT_EQ(chest.Items().tour, 2);
    chest.tour = -1;
    EXPECT_THROW(chest.Items(), std::out_of_range);
}

TEST(OlderRewards, AmountsScaleTowardZeroAddUpAndReachTheirCurrency) {
    using Info = legacy::RewardsData::Info;
    const auto coins = std::make_shared<CurrencyItemData>();
    const auto gems = std::make_shared<CurrencyItemData>();
    // The later entry for a currency replaces the earlier, so coins are 3 x 0.5 = 1.5, cut to 1.
    // Gems are -1.5, which becomes -1 and not -2.
    const Info halved = Info({{coins, 99}, {coins, 3}, {gems, -3}}) * 0.5f;
    EXPECT_EQ(halved.Get(gems), -1);

    (Info({{gems, 5}}) + halved).Apply();
    EXPECT_EQ(coins->Amount(), 1);
    // The 5 and the -1 add up before they are applied.
    EXPECT_EQ(gems->Amount(), 4);
}

TEST(OlderRewards, PendingChestsAreToldApartByIdentity) {
    using legacy::PendingChests;
    PendingChests chests;
    int removed = 0;
    chests.Removed.Connect([&](auto&) { ++removed; });
    const auto chest = std::make_shared<PendingChests::PendingChest>();
    EXPECT_TRUE(chests.Add(chest));
    EXPECT_FALSE(chests.Add(chest));
    // A second chest with equal contents is accepted, since only the same object counts as a
    // duplicate.
    EXPECT_TRUE(chests.Add(std::make_shared<PendingChests::PendingChest>()));
    chests.Clear();
    EXPECT_EQ(removed, 2);
}

}  // namespace
}  // namespace velkor
