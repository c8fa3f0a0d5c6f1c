/*
 * Checks a car item's levels, prices, fuel and looks against a small configuration written in the
 * fixture, and then part power and the inventory's events and order. The fixture gives the car
 * data its own id and config and drives the wall clock from a member, so fuel recovery depends
 * only on how far a test moves that member. Car builds a fresh item from the shared data, with
 * optional part levels. The inventory test uses shipped cars instead.
 */
#include "data/cars/car_item.h"

#include "data/economy/user_wallet.h"
#include "data/items/player_inventory.h"
#include "engine/core/wall_clock.h"
#include "engine/io/json_mapping.h"
#include "tests/data/catalogue.h"

namespace velkor {
namespace {

using enum CarPartIdentifier;
using testing::ElementsAre;

constexpr UniqueId Coins{"00000000-0000-0000-0000-0000000000c0"};
constexpr UniqueId Plans{"00000000-0000-0000-0000-0000000000b0"};

class CarItemTest : public CatalogueTest {
protected:
    CarItemTest() {
        // The clock reads the member at each call, so adding to now is enough to make time pass
        // for the items.
        Service<WallClock>().SetSource([this] { return now; });
        data->id = UniqueId::Generate();
        // The three engine entries are absolute levels 0, 1 and 2, adding 1, 2 and 4 to the base
        // speed of 30, so the totals are 31, 33 and 37. The brake has an empty list and the
        // gearbox no entry, which covers both ways for a part to have no upgrades.
        data->ReceiveData(FromJsonText<CarConfig>(R"({
            "serviceRecoveryRatePerMinute": 2,
            "baseParams": {"topSpeed": 30, "mass": 1000},
            "partUpgrades": {
                "master": {"levels": [
                    {"level": 0, "buyInfoCurrency": [{"id": "000000000000000000000000000000c0", "amount": 0},
                                                     {"id": "000000000000000000000000000000b0", "amount": 20}]},
                    {"level": 1, "partParams": {"maxEnergyUnits": 1},
                     "buyInfoCurrency": [{"id": "000000000000000000000000000000c0", "amount": 500}]}]},
                "engine": {"levels": [
                    {"level": 0, "sublevel": 2, "partParams": {"topSpeed": 1}},
                    {"level": 0, "sublevel": 3, "partParams": {"topSpeed": 2},
                     "buyInfoCurrency": [{"id": "000000000000000000000000000000c0", "amount": 50}]},
                    {"level": 1, "partParams": {"topSpeed": 4}}]},
                "brake": {"levels": []}}})"));
        game.service = {.range = {0.0f, 10.0f}, .serviceRecoveryCostPerMinute = {{Coins, 3.0f}}};
    }

    CarItem Car(const PartLevels& levels = {}) { return {data, nullptr, nullptr, nullptr, levels, game}; }

    DateTime now{2030, 1, 1};
    std::shared_ptr<CarData> data = std::make_shared<CarData>();
    GameData::GameConfig game;
};

TEST_F(CarItemTest, ParametersSumEachPartUpToItsLevel) {
    CarItem car = Car();
    EXPECT_EQ(car.CurrentAttributes().topSpeed, 31.0f);
    EXPECT_EQ(car.SimulateAttributesAfterNextUpgrade(engine).topSpeed, 33.0f);
    EXPECT_EQ(car.MaxedAttributes(), (CarParams{.topSpeed = 37.0f, .mass = 1000.0f, .maxEnergyUnits = 1}));

    // Level 7 is clamped to the last engine entry, 2. From there the next attributes equal the
    // current ones and there is no next upgrade.
    car.SetCurrentAbsoluteLevel(engine, 7);
    EXPECT_EQ(car.CurrentAttributes().topSpeed, 37.0f);
    EXPECT_EQ(car.PartNextLevelAttributes(engine), car.PartCurrentAttributes(engine));
    EXPECT_FALSE(car.GetNextPartUpgrade(engine));
    EXPECT_FALSE(car.PartCurrentAttributes(gearbox));
}

TEST_F(CarItemTest, APeersWildLevelsAreClampedAndUnknownPartsSkipped) {
    // Master 99 becomes 1 and adds its energy unit, and engine -3 becomes 0 and adds 1 to the
    // speed. The brake, the gearbox and part 42 contribute nothing instead of throwing.
    const PartLevels wild = {
        {master, 99}, {engine, -3}, {brake, 1}, {gearbox, 2}, {CarPartIdentifier{42}, 1}};
    const CarParams expected{.topSpeed = 31.0f, .mass = 1000.0f, .maxEnergyUnits = 1};
    EXPECT_EQ(data->ComputeCarParams(wild), expected);
    EXPECT_EQ(Car(wild).CurrentAttributes(), expected);
    EXPECT_EQ(Car(wild).GetCurrentAbsoluteLevel(engine), 0);
    // Levels are clamped, but an upgrade id that the part doesn't have is an error.
    EXPECT_THROW(Car().SetCurrentUpgrade(UniqueId::Generate(), engine), std::out_of_range);
}

TEST_F(CarItemTest, AModuleWaitsForItsCarsLevel) {
    EXPECT_FALSE(Car().IsPartSubLevelMaxed(engine));
    // Engine level 1 is sublevel 3 of level 0, the last of its stage. The next entry belongs to
    // level 1, which opens once the master part is at level 1 too.
    EXPECT_TRUE(Car({{engine, 1}}).IsPartSubLevelMaxed(engine));
    EXPECT_FALSE(Car({{engine, 1}}).CanUpgrade(engine));
    EXPECT_TRUE(Car({{engine, 1}, {master, 1}}).CanUpgrade(engine));
}

TEST_F(CarItemTest, UnlocksAndUpgradesNeedTheirPrice) {
    CarItem car = Car();
    // The configuration also lists 0 coins for this level; a zero amount is dropped from the
    // price.
    EXPECT_EQ(car.GetUnlockCost()->BuyInfo().currencyCost, (CurrencyAmounts{{Plans, 20}}));
    EXPECT_THAT(car.GetUnlockCost()->Rewards(), ElementsAre(Reward(CarReward{data->id})));
    EXPECT_TRUE(std::holds_alternative<CarUpgradeReward>(car.GetNextPartUpgrade(master)->Rewards().at(0)));

    // The plans match the unlock price exactly. The 50 coins pay for the engine's next step but
    // not for the master's 500, so CanLevelUp depends on whether coins are ignored.
    const UserWallet wallet(database, {{Plans, 20}, {Coins, 50}});
    const std::array ignoreCoins = {Coins};
    EXPECT_TRUE(car.CanUnlock(wallet));
    // Before the car is owned it can't level up, even with the price ignored.
    EXPECT_FALSE(car.CanLevelUp(wallet, ignoreCoins));
    car.SetOwned(true);
    EXPECT_FALSE(car.CanUnlock(wallet));
    EXPECT_FALSE(car.CanLevelUp(wallet));
    EXPECT_TRUE(car.CanLevelUp(wallet, ignoreCoins));
    EXPECT_EQ(car.GetAmountOfModuleUpgradesAvailable(wallet), 1);
}

TEST_F(CarItemTest, FuelIsSpentAndComesBackWithTime) {
    CarItem car = Car();
    EXPECT_EQ(car.CurrentService(), 10.0f);
    car.DecrementService(4);
    EXPECT_EQ(car.CurrentService(), 6.0f);

    // Four missing units at 2 a minute take 120 s, and 29.5 s have passed; the expected wait is a
    // whole 90 s. The price of 6 is two minutes at 3 coins, so the minute and a half is charged as
    // two.
    now += TimeSpan::FromSeconds(29.5);
    EXPECT_EQ(car.RemainingTimeToMaxService(), TimeSpan::FromSeconds(90));
    EXPECT_EQ(car.CostToFulfillService(), 6);

    // A full minute since the first spend has given back 2 units: 6 + 2 - 4 = 4.
    now += TimeSpan::FromSeconds(30.5);
    car.DecrementService(4);
    EXPECT_EQ(car.CurrentService(), 4.0f);
    car.IncrementService(1);
    EXPECT_EQ(car.CurrentService(), 5.0f);
    EXPECT_EQ(car.RemainingTimeToPositiveService(), TimeSpan::Zero);

    // An hour would restore 120 units, but the tank stops at 10. Spending 20 then leaves 0 and no
    // debt, and the wait of 30 s is the time for one unit.
    now += TimeSpan::FromHours(1);
    car.DecrementService(20);
    EXPECT_EQ(car.CurrentService(), 0.0f);
    EXPECT_TRUE(car.NeedsRefuelling());
    EXPECT_EQ(car.RemainingTimeToPositiveService(), TimeSpan::FromSeconds(30));
    car.FulfillService();
    EXPECT_EQ(car.CurrentService(), 10.0f);
}

TEST_F(CarItemTest, LooksAreOwnedAndWornPerCar) {
    const auto bought = database->Paints()[0];
    const auto other = database->Paints()[1];
    CarItem car = Car();
    // The flag beside each look says whether this car owns it.
    car.customizations = {{bought, true}, {other, false}};
    car.UpdateActiveCustomization(bought, CustomizationType::Paint);

    EXPECT_EQ(car.GetActiveCustomizationIdForType(CustomizationType::Paint), bought->id);
    // A type without an active look reports the empty id, and that id counts as owned below, so
    // wearing nothing passes the ownership check.
    EXPECT_EQ(car.GetActiveCustomizationIdForType(CustomizationType::Decal), UniqueId::Empty);
    EXPECT_TRUE(car.IsCustomizationOwned(bought->id));
    EXPECT_TRUE(car.IsCustomizationOwned(UniqueId::Empty));
    EXPECT_FALSE(car.IsCustomizationOwned(other->id));
    EXPECT_THAT(other->GenerateBuyable(data->id, 2)->Rewards(),
                ElementsAre(Reward(CarCustomizationReward{other->id, CustomizationType::Paint, data->id})));
    EXPECT_THROW(other->GenerateBuyable(data->id, 3), std::out_of_range);
}

TEST(CarPartsData, PowerFollowsTheStatWithoutBounds) {
    CarPartsData table;
    table.parts[engine].config = {
        .maxPowerValue = 200, .minPowerValue = 100, .minSimulationStat = 10.0f, .maxSimulationStat = 20.0f};
    // The stat maps linearly from 10..20 to 100..200 and is cut to a whole number: 14.99 gives
    // 149.9, so 149. A stat of 25 continues the line to 250 instead of stopping at the maximum.
    EXPECT_EQ(table.GetPower(engine, {.topSpeed = 14.99f}), 149);
    EXPECT_EQ(table.GetPower(engine, {.topSpeed = 25.0f}), 250);
}

TEST_F(CatalogueTest, AnInventoryReportsANewCarAndSortsByTourThenRarity) {
    PlayerInventory inventory;
    // The second hatch has the same id as the first, and the list of cars further down still holds
    // one hatch.
    for (const char* name : {"gt", "rally", "hatch", "hatch"})
        inventory.Register(catalogue::MakeCarItem(name));
    std::vector<std::string> heard;
    Subscriptions listening;
    listening += inventory.OnItemAmountChanged([&](const BaseItem&) { heard.push_back("amount"); });
    listening += inventory.OnItemOwnedChanged([&](const BaseItem&) { heard.push_back("owned"); });
    listening += inventory.OnItemIsNewChanged([&](const BaseItem&) { heard.push_back("new"); });
    const UniqueId id = catalogue::Car("gt")->id;
    const auto car = inventory.GetItem<CarItem>(id);

    // A zero amount, an unknown id and taking from an empty stock are all refused, and none of
    // them raises an event.
    EXPECT_FALSE(inventory.Add(id, 0) || inventory.Add(UniqueId::Generate(), 1) || inventory.Remove(id, 1));
    EXPECT_TRUE(inventory.Add(id, 1) && car->isNewAndFirstTime);
    // The second add clears the new flag without a "new" event, so it is heard as an amount alone.
    EXPECT_TRUE(inventory.Add(id, 1) && !car->isNewAndFirstTime);
    // Taking both copies brings the amount to 0, but the car stays owned.
    EXPECT_TRUE(inventory.Remove(id, 2) && car->Owned());
    EXPECT_THAT(heard, ElementsAre("amount", "owned", "new", "amount", "amount"));

    std::vector<std::string> names;
    for (const auto& each : inventory.GetAllCars()) names.push_back(each->Data()->config->name);
    EXPECT_THAT(names, ElementsAre("hatch", "rally", "gt"));

    // After Unregister the item's changes no longer reach the inventory's listeners, so the count
    // stays at five.
    inventory.Unregister(*car);
    car->SetAmount(5);
    EXPECT_EQ(heard.size(), 5u);
}

}  // namespace
}  // namespace velkor
