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

void PrintTo(const Holdings& held, std::ostream* out) {
    *out << "soft " << held.soft << ", hard " << held.hard << ", chests " << held.pendingChests << ", offers "
         << held.offers;
}

class OfferPurchases : public WholeGameTest {
public:
    const ConfigDatabase& Database() { return *Client().Game().configDatabase; }
    Navigator& Screens() { return *Client().UI().navigator; }

    /// Taps through the screen's animations until it gives way.
    void TapThrough(GameStateId screen, std::string_view button) {
        ASSERT_TRUE(RunUntil([&] {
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
        if (!IsChest(each->category) || each->BuyInfo().currencyCost.empty()) continue;
        if (!pack ||
            each->BuyInfo().currencyCost.begin()->second < pack->BuyInfo().currencyCost.begin()->second)
            pack = each;
    }
    ASSERT_TRUE(pack);
    const int price = pack->BuyInfo().currencyCost.begin()->second;
    ASSERT_GE(Profile().HardCurrency(), price) << "a new player can afford the cheapest chest";
    const Holdings before = Holdings::Of(Profile());

    auto param = std::make_shared<PackChestParam>();
    param->packId = pack->id;
    Screens().PushState(Store, std::make_shared<StoreStateParams>("BottomBar.StoreButton"));
    ASSERT_TRUE(Reaches(Store));
    Screens().PushState(PackChestDetails, param);
    ASSERT_TRUE(Reaches(PackChestDetails));
    auto& details =
        dynamic_cast<AGameState&>(Screens().State()).FindController<PackChestDetailsController>()->GetView();
    details.Buy();
    details.Buy();
    ASSERT_TRUE(RunUntil([&] { return ui().CanClick("Yes"); }));
    ui().Click("Yes");
    ASSERT_TRUE(Reaches(Chest));
    TapThrough(Chest, "Tap area");

    const Holdings bought = Holdings::Of(Profile());
    EXPECT_EQ(bought.hard, before.hard - price);
    EXPECT_EQ(bought.pendingChests, before.pendingChests) << "the chest bought is opened";
    EXPECT_GE(bought.soft, before.soft);
    Restart();
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(Holdings::Of(Profile()), bought) << "paid once, opened once, and kept";
}

TEST_F(OfferPurchases, AnOfferBoughtFromItsPopUpIsGrantedOnceAndGoneAfterARestart) {
    ASSERT_TRUE(ReachesHome());
    ASSERT_FALSE(Profile().Offers().empty()) << "a new player is offered the starter pack";
    const PlayerOffer offer = Profile().Offers().front();
    const Holdings before = Holdings::Of(Profile());
    ui().Click("OfferNotification");
    ASSERT_TRUE(RunUntil([&] { return ui().CanClick("OfferPopUpBuy"); }));
    ui().Click("OfferPopUpBuy");
    ASSERT_TRUE(Reaches(RewardsSummary));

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
