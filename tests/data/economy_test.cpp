/*
 * Exercises the economy from price to delivery: what a wallet can pay, how reward records turn
 * into rewards, how tiers and discounts become amounts, and how an order runs through its states.
 * Priced() makes the article that both the wallet and the order tests buy. The order tests write
 * state changes and finish signals into one list, so the order between the two kinds is checked as
 * well.
 */
#include "data/economy/user_wallet.h"
#include "data/store/order_collection.h"
#include "tests/data/catalogue.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::Pair;

// The reward is left at its default because only the price matters here. The discount is a
// fraction, so 0.25 takes a quarter off.
std::shared_ptr<const IBuyable> Priced(CurrencyAmounts cost, float discount = 0.0f) {
    return std::make_shared<CustomizationBuyable>(
        CarCustomizationReward{},
        BuyableInfo{.currencyCost = std::move(cost), .discount = std::make_shared<SimpleDiscount>(discount)});
}

class WalletTest : public CatalogueTest {
protected:
    UniqueId coins = catalogue::CurrencyId("coins");
    UniqueId gems = catalogue::CurrencyId("gems");
};

TEST_F(WalletTest, PaysDiscountedPricesAndStopsAtTheFirstShortfall) {
    UserWallet wallet(database, {{gems, 5}, {coins, 100}});
    std::vector<std::pair<int, int>> changes;
    const auto listening =
        wallet.RegisterCurrencyChanged(coins, [&](int now, int delta) { changes.emplace_back(now, delta); });

    // A quarter off 133 leaves 99.75, which is charged as 100 and just fits the 100 coins. A
    // quarter off 134 leaves 100.5, which is already too much.
    EXPECT_TRUE(wallet.HasEnoughCurrency(*Priced({{coins, 133}}, 0.25f)));
    EXPECT_FALSE(wallet.HasEnoughCurrency(*Priced({{coins, 134}}, 0.25f)));
    // Several articles are judged by their sum: 60 would fit alone, 120 does not.
    EXPECT_FALSE(wallet.HasEnoughCurrency(std::array{Priced({{coins, 60}}), Priced({{coins, 60}})}));

    const auto tooDear = Priced({{coins, 50}, {gems, 10}});
    // This check looks at one kind of currency only, so the 50 coins pass although the 10 gems are
    // more than the 5 in the wallet.
    EXPECT_TRUE(wallet.HasEnoughCurrencyType(CurrencyType::Soft, tooDear->BuyInfo()));
    EXPECT_FALSE(wallet.HasEnoughCurrencyType(CurrencyType::Hard, tooDear->BuyInfo()));
    // The coins are taken before the gems turn out too few: 100 falls to 50 and the listener hears
    // (50, -50), while the gems stay at 5. HasEnoughCurrency answers for the whole price
    // beforehand.
    EXPECT_FALSE(wallet.DebitCurrency(*tooDear));
    EXPECT_EQ(wallet.GetHardCurrency(), 5);
    // A negative reward takes currency away and is not stopped at zero: 50 - 60 = -10.
    wallet.GiveCurrencyReward(coins, -60);
    EXPECT_THAT(changes, ElementsAre(Pair(50, -50), Pair(-10, -60)));
}

TEST_F(WalletTest, AMissingEntryIsZero) {
    // The wallet holds only a currency that the catalogue does not know, so coins and gems have no
    // entry. Paying 0 still succeeds, paying 1 does not.
    UserWallet wallet(database, {{UniqueId::Generate(), 9}});
    EXPECT_EQ(wallet.GetSoftCurrency(), 0);
    EXPECT_EQ(wallet.GetHardCurrency(), 0);
    EXPECT_TRUE(wallet.DebitCurrency(*Priced({{gems, 0}})));
    EXPECT_FALSE(wallet.DebitCurrency(coins, 1));
}

TEST(Rewards, RecordsBecomeTheirOwnKindOrNothing) {
    const UniqueId id = UniqueId::Generate();
    // NoPrize and the value outside the known types are dropped without an error. The amount 5 of
    // the Gacha record is not carried over, as a chest reward has only an id.
    const std::vector<RewardData> records = {{id, 1, RewardType::Hard},
                                             {id, 2, RewardType::NoPrize},
                                             {id, 3, RewardType::Blueprint},
                                             {id, 4, RewardType{9}},
                                             {id, 5, RewardType::Gacha}};
    EXPECT_EQ(CastToRewards(records),
              (std::vector<Reward>{CurrencyReward{id, 1}, BlueprintReward{{id, 3}}, ChestReward{id}}));

    TourData tour;
    tour.ReceiveData({.rewards = records, .trophiesPerPlacement = {30, 20, -10}});
    // Positions count from 1, and those outside the table take its nearest end: 0 is paid like 1,
    // and 8 gets the last entry, -10.
    for (const auto& [position, trophies] : {std::pair(0, 30), {1, 30}, {2, 20}, {8, -10}}) {
        EXPECT_EQ(MatchRewardCalculator::CalculateTrophiesWon(position, tour), trophies);
    }
    // Position 5 is the fifth record as stored, counting those that give no reward. Unlike the
    // trophies, position 0 is an error here.
    EXPECT_EQ(MatchRewardCalculator::GetReward(5, tour), Reward(ChestReward{id}));
    EXPECT_THROW(MatchRewardCalculator::GetReward(0, tour), std::out_of_range);
}

TEST(Rewards, AmountsOfOneCurrencyOfOneKindAreDealtAsOne) {
    const UniqueId car = UniqueId::Generate();
    const UniqueId other = UniqueId::Generate();
    const UniqueId coins = UniqueId::Generate();
    const std::vector<Reward> rolled = {BlueprintReward{{car, 4}},  CurrencyReward{coins, 100},
                                        UpgradeKitReward{{car, 3}}, BlueprintReward{{other, 2}},
                                        ChestReward{car},           BlueprintReward{{car, 5}},
                                        CurrencyReward{coins, 50},  ChestReward{car}};
    // A sum stands where its first part stood: 4 + 5 blueprints for the car, 100 + 50 coins. The
    // upgrade kit has the same id but is another kind, so it stays apart, and chests have no
    // amount to add up.
    EXPECT_EQ(OnePerCurrency(rolled),
              (std::vector<Reward>{BlueprintReward{{car, 9}}, CurrencyReward{coins, 150},
                                   UpgradeKitReward{{car, 3}}, BlueprintReward{{other, 2}}, ChestReward{car},
                                   ChestReward{car}}));
}

TEST(Billing, TiersAndDiscountsComeToWholeAmounts) {
    // The steps widen as tiers rise: 50 to 51 adds 500 cents, 86 to 87 adds 10000. Tier 200 costs
    // no more than 87.
    for (const auto& [tier, cents] :
         {std::pair(0, 0), {1, 99}, {50, 4999}, {51, 5499}, {86, 89999}, {87, 99999}, {200, 99999}}) {
        EXPECT_EQ(IapId::TierToCents(tier), cents);
    }
    // 7.5 is charged as 8, and a discount above the full price gives 0 instead of a negative
    // amount.
    EXPECT_EQ(SimpleDiscount(0.25f).Apply(10), 8);
    EXPECT_EQ(SimpleDiscount(1.5f).Apply(10), 0);
    EXPECT_EQ(SimpleDiscount(0.25f).Format(), "25%");
}

class OrderTest : public WorldTest {
protected:
    OrderTest() {
        // The handlers are connected before the order is added, so a signal raised by adding would
        // appear in the list too.
        orders.StateChanged.Connect(
            [this](Order& changed) { heard.emplace_back(EnumName(changed.State())); });
        orders.Finished.Connect([this](Order&) { heard.emplace_back("finished"); });
        orders.Add(order);
    }

    OrderCollection orders;
    std::shared_ptr<Order> order = std::make_shared<Order>(Priced({}), StoreCurrency::Free);
    std::vector<std::string> heard;
    DateTime now{2030, 1, 1};
};

TEST_F(OrderTest, FinishesOnceWhenItIsPaid) {
    const Task<OrderResult> paid = order->GetTask();
    // The collection already holds this order and refuses it a second time.
    EXPECT_FALSE(orders.Add(order));
    order->RequestPayment();
    order->Buy(now, now, now);
    EXPECT_EQ(paid.Result().order, order);
    EXPECT_THROW(order->Buy(now, now, now), std::logic_error);
    // Finished means that payment is settled, not that the order may go: it is kept until it has
    // been claimed.
    EXPECT_EQ(orders.RemoveFinished(), 0);

    order->Deliver();
    order->WillClaim(now);
    order->Claim();
    EXPECT_THAT(heard, ElementsAre("PendingDelivery", "finished", "Delivered", "WillClaim", "Claimed"));
    EXPECT_EQ(orders.RemoveFinished(), 1);
}

TEST_F(OrderTest, AFaultEndsItQuietlyAndItIsThenFreed) {
    order->Fault(OrderError::NotEnoughCurrency);
    // A fault raises the finish signal without a state change before it.
    EXPECT_THAT(heard, ElementsAre("finished"));
    EXPECT_EQ(order->GetTask().Result().error, OrderError::NotEnoughCurrency);

    // Emptying the fixture's pointer leaves the collection as the last known owner. If anything
    // else still held the order, it would not expire after Clear().
    const std::weak_ptr<Order> watched = std::exchange(order, nullptr);
    orders.Clear();
    EXPECT_TRUE(watched.expired());
}

TEST_F(OrderTest, DroppedUnpaidItIsCanceled) {
    // The task is taken while the order exists and must outlive it. Without a result on
    // destruction, whoever waits for it would wait forever.
    const Task<OrderResult> paid = order->GetTask();
    orders.Remove(*order);
    order.reset();
    EXPECT_EQ(paid.Result().error, OrderError::Canceled);
}

}  // namespace
}  // namespace velkor
