/*
 * Buys a chest pack and the player's first offer through the game's screens and checks what the
 * purchase did to the player's holdings. Each test takes a snapshot before buying, another after
 * the rewards have come, and compares again after a restart, which shows what was stored. Chest
 * contents vary, so ChestGain works out the least and the most a pack can give, and the wallet
 * must have grown by an amount between the two.
 */
#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/game_state.h"
#include "screens/game/menu_state_params.h"
#include "screens/store/pack_chest_details.h"
#include "store/store.h"
#include "tests/app/whole_game_test_base.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

using enum GameStateId;

/// What a purchase changes in the player's hands.
struct Holdings {
    int soft = 0;
    int hard = 0;
    size_t pendingChests = 0;
    size_t offers = 0;

    static Holdings Of(const PrivateProfile& profile) {
        return {profile.SoftCurrency(), profile.HardCurrency(), profile.pendingChests.size(),
                profile.Offers().size()};
    }
    bool operator==(const Holdings&) const = default;
};

// GoogleTest finds this by its argument's type and uses it to print Holdings when a comparison
// fails.
void PrintTo(const Holdings& held, std::ostream* out) {
    *out << "soft " << held.soft << ", hard " << held.hard << ", chests " << held.pendingChests << ", offers "
         << held.offers;
}

/// What opening a pack's chests can add: to one currency, or to every currency but hard when none is named.
struct Gain {
    int low = 0;
    int high = 0;
};

// Adds up bounds over the pack's chests, counting one entry from each group. A group that holds 50
// to 100 coins and a gem entry gives a low of 0 and a high of 100, since drawing the gems brings
// nothing that is counted. Two such chests give 0 to 200.
Gain ChestGain(const ConfigDatabase& database, const StorePackData& pack, std::optional<UniqueId> currency) {
    Gain gain;
    for (const RewardData& chest : pack.config->rewards) {
        const auto table = database.GetGachaRewards().find(chest.id);
        // A reward without a table of its own is no chest to open and adds nothing.
        if (table == database.GetGachaRewards().end()) continue;
        for (const auto& group : table->second.rewards) {
            int low = std::numeric_limits<int>::max(), high = 0;
            for (const auto& [seed, weight] : group) {
                const bool counts = seed.type != RewardType::NoPrize &&
                                    seed.id != database.HardCurrencyData()->id &&
                                    (!currency || seed.id == *currency);
                // The smaller and the larger figure are taken whichever way round the entry states
                // them.
                low = std::min(low, counts ? std::min(seed.minAmount, seed.maxAmount) : 0);
                high = std::max(high, counts ? std::max(seed.minAmount, seed.maxAmount) : 0);
            }
            // Without entries low would still be the largest int, and multiplying it could
            // overflow.
            if (group.empty()) low = 0;
            gain.low += chest.amount * low;
            gain.high += chest.amount * high;
        }
    }
    return gain;
}

/// Every unit of every currency but hard in the wallet.
int UnitsBesidesHard(const PrivateProfile& profile, const ConfigDatabase& database) {
    int units = 0;
    for (const auto& [id, amount] : profile.userWallet.Currency())
        if (id != database.HardCurrencyData()->id) units += amount;
    return units;
}

class OfferPurchases : public WholeGameTest {
public:
    const ConfigDatabase& Database() { return *Client().Game().configDatabase; }
    Navigator& Screens() { return *Client().UI().navigator; }

    /// Taps through the screen's animations until it gives way.
    void TapThrough(GameStateId screen, std::string_view button) {
        ASSERT_TRUE(RunUntil([&] {
            // Checked before the click each time, so that nothing is tapped on the screen that
            // follows.
            if (game().Screen() != screen) return true;
            if (ui().CanClick(button)) ui().Click(button);
            return false;
        })) << EnumName(screen);
    }
};

TEST_F(OfferPurchases, AChestPackPressedTwiceIsPaidOnceOpensItsChestAndStaysBoughtAfterARestart) {
    ASSERT_TRUE(ReachesHome());
    std::shared_ptr<const StorePackData> pack;  // the cheapest chest pack priced in gems
    for (const auto& each : Database().Packs()) {
        // Packs without a currency cost are passed over first, because the comparison below reads
        // the first entry of the cost.
        if (!IsChest(each->category) || each->BuyInfo().currencyCost.empty()) continue;
        if (!pack ||
            each->BuyInfo().currencyCost.begin()->second < pack->BuyInfo().currencyCost.begin()->second)
            pack = each;
    }
    ASSERT_TRUE(pack);
    const int price = pack->BuyInfo().currencyCost.begin()->second;
    ASSERT_GE(Profile().HardCurrency(), price) << "a new player can afford the cheapest chest";
    const Holdings before = Holdings::Of(Profile());
    const int unitsBefore = UnitsBesidesHard(Profile(), Database());
    const Gain soft = ChestGain(Database(), *pack, Database().SoftCurrencyData()->id);
    const Gain units = ChestGain(Database(), *pack, std::nullopt);
    // Two openings give at least twice the low bound. With bounds of 100 and 150 they give 200 or
    // more, which the upper check below catches; with 100 and 200 a double grant could pass.
    ASSERT_LT(units.high, 2 * units.low) << "a chest opened twice must show";

    auto param = std::make_shared<PackChestParam>();
    param->packId = pack->id;
    Screens().PushState(Store, std::make_shared<StoreStateParams>("BottomBar.StoreButton"));
    ASSERT_TRUE(Reaches(Store));
    Screens().PushState(PackChestDetails, param);
    ASSERT_TRUE(Reaches(PackChestDetails));
    auto& details =
        dynamic_cast<AGameState&>(Screens().State()).FindController<PackChestDetailsController>()->GetView();
    // Both presses come in the same frame, before any confirmation can be answered.
    details.Buy();
    details.Buy();
    ASSERT_TRUE(RunUntil([&] { return ui().CanClick("Yes"); }));
    ui().Click("Yes");
    ASSERT_TRUE(Reaches(Chest));
    TapThrough(Chest, "Tap area");

    const Holdings bought = Holdings::Of(Profile());
    EXPECT_EQ(bought.hard, before.hard - price);
    EXPECT_EQ(bought.pendingChests, before.pendingChests) << "the chest bought is opened";
    EXPECT_GE(bought.soft - before.soft, soft.low);
    EXPECT_LE(bought.soft - before.soft, soft.high);
    const int gained = UnitsBesidesHard(Profile(), Database()) - unitsBefore;
    EXPECT_GE(gained, units.low) << "the chest's rewards are in the wallet";
    EXPECT_LE(gained, units.high) << "once";
    Restart();
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(Holdings::Of(Profile()), bought) << "paid once, opened once, and kept";
}

TEST_F(OfferPurchases, AnOfferBoughtFromItsPopUpIsGrantedOnceAndGoneAfterARestart) {
    ASSERT_TRUE(ReachesHome());
    ASSERT_FALSE(Profile().Offers().empty()) << "a new player is offered the starter pack";
    // Copied, because the purchase takes the offer out of the profile's list.
    const PlayerOffer offer = Profile().Offers().front();
    const Holdings before = Holdings::Of(Profile());
    ui().Click("OfferNotification");
    ASSERT_TRUE(RunUntil([&] { return ui().CanClick("OfferPopUpBuy"); }));
    ui().Click("OfferPopUpBuy");
    ASSERT_TRUE(Reaches(RewardsSummary));

    // An offer may hold several rewards of one currency, so they are summed.
    int soft = 0, hard = 0;
    for (const RewardData& reward : offer.rewards) {
        if (reward.id == Database().SoftCurrencyData()->id) soft += reward.amount;
        if (reward.id == Database().HardCurrencyData()->id) hard += reward.amount;
    }
    const Holdings bought = Holdings::Of(Profile());
    EXPECT_EQ(bought.soft, before.soft + soft);
    EXPECT_EQ(bought.hard, before.hard + hard);
    EXPECT_EQ(std::ranges::count(Profile().Offers(), offer.offerId, &PlayerOffer::offerId), 0);
    Restart();
    ASSERT_TRUE(ReachesHome());
    const Holdings after = Holdings::Of(Profile());
    EXPECT_EQ(after.soft, bought.soft);
    EXPECT_EQ(after.hard, bought.hard);
    EXPECT_EQ(std::ranges::count(Profile().Offers(), offer.offerId, &PlayerOffer::offerId), 0)
        << "bought once, it is not offered again";
}

}  // namespace
}  // namespace velkor
