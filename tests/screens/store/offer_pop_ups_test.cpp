/*
 * Plays the store's purchase flows from press to payout: offers, the piggy bank, currency
 * shortfalls and chest packs, along with their counters and layouts. Requests go to a scripted
 * metagame client that can hold a route, so a test can press twice or close a pop-up while a
 * purchase is in flight, and then release the call as answered or failed. Screens that purchases
 * lead to are blank states that keep the parameter they were given, which the tests read back.
 * Orders move on only as frames run, so a release or a confirmation is followed by Run before
 * results are checked.
 */
#include "data/config_database.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/text/label.h"
#include "engine/core/text.h"
#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "foundation/text/formatting.h"
#include "metagame/profile/private_profile.h"
#include "platform/billing/billing_stand_in.h"
#include "screens/game/menu_state_params.h"
#include "screens/rewards/reward_cards.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "screens/store/offer_pop_up.h"
#include "screens/store/offer_summary.h"
#include "screens/store/pack_chest_details.h"
#include "screens/store/piggy_bank_pop_up.h"
#include "screens/store/store_tiles.h"
#include "screens/store/store_utils.h"
#include "services/analytics/velkor_analytics.h"
#include "store/store.h"
#include "tests/data/catalogue.h"
#include "tests/screens/screen_test_base.h"
#include "tests/screens/scripted_metagame.h"
#include "ui/localization/localization_manager.h"
#include "ui/theme/tokens.h"

namespace velkor {
namespace {

using enum GameStateId;
// Asked once for each purchase through billing; tests hold it to keep such a purchase in flight.
constexpr const char* PurchaseContextRoute = "metagame.shopHandler.setPurchaseContext";
// Asked when something is paid for with in-game currency, such as a soft pack or a chest pack.
constexpr const char* PurchaseRoute = "metagame.shopHandler.purchaseNonIAP";

/// The sample-free offline player with the game's own store over the billing stand-in, a server that answers
/// from a script, and blanks for the screens that purchases lead to.
class OfferFlows : public ScreenTest {
protected:
    OfferFlows() {
        Service<WallClock>().SetSource([this] { return now; });
        game.UseProviders(std::make_shared<Providers>(client, game.configDatabase));
        const auto& iaps = game.configDatabase->Iaps();
        // The qualified name is needed here: `using enum` has brought in an enumerator that is
        // also called Store.
        game.store = std::make_shared<velkor::Store>(std::make_shared<PlayerBuyer>(game.SharedActions()),
                                                     Iap::TextPairs(),
                                                     velkor::Store::IapIds(iaps.begin(), iaps.end()));
        for (const auto id : {Home, Store, RewardsSummary, Chest})
            navigator.RegisterState(id, std::make_shared<BlankState>(factory, cameras));
        // These two are the real screens, since tests press the buttons on them.
        navigator.RegisterState(PackChestDetails, std::make_shared<PackChestDetailsState>(factory, cameras));
        navigator.RegisterState(OfferSummary, std::make_shared<OfferSummaryState>(factory, cameras));
        navigator.PushState(Home, nullptr, true);
        Step(2);  // billing starts on a later frame
    }
    // A destructor's body runs before the members go, so the store is shut down while `client` and
    // `now` still exist.
    ~OfferFlows() override { game.store->OnDestroy(); }

    const ConfigDatabase& Database() const { return *game.configDatabase; }
    int Held(const std::shared_ptr<const CurrencyData>& currency) {
        return Profile().userWallet.GetCurrencyAmount(currency->id);
    }

    /// The catalogue's first car offer, begun so long ago that `left` seconds of it remain.
    PlayerOffer CarOffer(int left) const {
        for (const auto& offer : Database().Offers()) {
            // The rewards are copied from the catalogue, so the offer starts out agreeing with it.
            // With a duration of 100 and `left` at 3, the start lies 97 seconds back.
            if (const auto car = std::dynamic_pointer_cast<const CarOfferData>(offer))
                return {car->id, now.AddSeconds(left - car->config->duration), car->config->rewards};
        }
        throw std::logic_error("no car offer");
    }

    // Only for the states registered as blanks: the cast is to a reference, so another state makes
    // it throw instead of returning null.
    StateParam ParamOf(GameStateId id) const {
        return dynamic_cast<const BlankState&>(navigator.PeekState(id)).param;
    }

    DateTime now{2026, 3, 1};
    std::shared_ptr<ScriptedMetagameClient> client = std::make_shared<ScriptedMetagameClient>();
    Navigator& navigator = *uiContext.navigator;
    PopUpManager& popUps = *uiContext.popUpManager;
    // Moves the store's orders on in the late phase of each frame, so a purchase gets further only
    // while Step or Run plays frames. As the last member it is also the first to be destroyed.
    Subscription orders = world.On(Phase::LateUpdate).Subscribe([this] { game.store->UpdateOrders(); });
};

TEST_F(OfferFlows, AnOfferBoughtFromItsPopUpWithADoublePressIsPaidAndGrantedOnce) {
    const PlayerOffer listed = CarOffer(3600);
    // The record's copy of what the offer holds is out of date: the catalogue's, which the purchase grants,
    // is what is shown.
    PlayerOffer offer = listed;
    offer.rewards.pop_back();
    Profile().Change([&](PlayerLedger player) { player.record.offers = {offer}; });
    const auto hard = Database().HardCurrencyData();
    const int hardBefore = Held(hard);
    // Summed over the whole list, so the check holds whether the offer has gems in one entry, in
    // several or in none.
    int hardInOffer = 0;
    for (const RewardData& reward : listed.rewards)
        if (reward.id == hard->id) hardInOffer += reward.amount;

    // Holding the route keeps the first purchase unfinished, so the second press really meets one
    // in flight.
    client->held.insert(PurchaseContextRoute);
    auto popUp = factory.CreateOfferPopupController(offer);
    // Taken before the pop-up is moved into the manager, because `popUp` is not to be used after
    // that.
    const OfferPopUpView& view = popUp->GetView();
    popUps.ShowPopUp(std::move(popUp));
    Step();
    // Every reward that the price buys is on show, the gems of the pack among them.
    ASSERT_GE(listed.rewards.size(), 3u);
    size_t shown = 0;
    for (const auto& container :
         {view.containerFirstReward, view.containerSecondReward, view.containerThirdReward})
        shown += container->Owner().Children().size();
    EXPECT_EQ(shown, listed.rewards.size());
    // The rewards stand by the time home's pop-ups are gone: what waits for that, such as a tutorial's
    // hint over home, must not land over them.
    std::vector<StateId> onceClosed;
    const Subscription closed =
        popUps.EventStackEmpty.Subscribe([&] { onceClosed.push_back(navigator.CurrentState()); });
    ui.Click("OfferPopUpBuy");
    ui.Click("OfferPopUpBuy");
    EXPECT_EQ(client->Count(PurchaseContextRoute), 1u);
    client->Release(PurchaseContextRoute);
    Run(1.0);
    // One entry proves two things: the stack emptied once, and the rewards screen was already
    // current when it did.
    EXPECT_EQ(onceClosed, std::vector<StateId>{RewardsSummary});

    EXPECT_TRUE(Profile().Offers().empty());
    EXPECT_FALSE(popUps.IsShowing());
    EXPECT_EQ(navigator.CurrentState(), RewardsSummary);
    const auto& summary = dynamic_cast<const RewardsSummaryStateParam&>(*ParamOf(RewardsSummary));
    // Compared with the catalogue's list and not with `offer`, whose last reward was dropped
    // above.
    EXPECT_EQ(summary.rewards, CastToRewards(listed.rewards));
    EXPECT_FALSE(summary.applyRewards) << "the order's delivery has applied them";
    EXPECT_EQ(Held(hard), hardBefore + hardInOffer);
}

TEST_F(OfferFlows, AnOfferBoughtFromItsSummaryWithADoublePressIsPaidAndGrantedOnce) {
    const PlayerOffer offer = CarOffer(3600);
    Profile().Change([&](PlayerLedger player) { player.record.offers = {offer}; });
    const auto hard = Database().HardCurrencyData();
    const int hardBefore = Held(hard);
    int hardInOffer = 0;
    for (const RewardData& reward : offer.rewards)
        if (reward.id == hard->id) hardInOffer += reward.amount;

    client->held.insert(PurchaseContextRoute);
    auto param = std::make_shared<OfferSummaryStateParam>();
    param->offer = offer;
    navigator.PushState(OfferSummary, param, true);
    Run(1.0);
    ui.Click("OfferSummaryBuy");
    ui.Click("OfferSummaryBuy");
    EXPECT_EQ(client->Count(PurchaseContextRoute), 1u);
    client->Release(PurchaseContextRoute);
    Run(1.0);

    EXPECT_TRUE(Profile().Offers().empty());
    // Counted again after the answer, in case the second press was put off until then instead of
    // being dropped.
    EXPECT_EQ(client->Count(PurchaseContextRoute), 1u);
    EXPECT_EQ(navigator.CurrentState(), RewardsSummary);
    EXPECT_EQ(Held(hard), hardBefore + hardInOffer);
}

TEST_F(OfferFlows, AnOfferWhoseTimeRunsOutUnderItsPopUpShowsZeroAndStaysOnSale) {
    const PlayerOffer offer = CarOffer(3);
    Profile().Change([&](PlayerLedger player) { player.record.offers = {offer}; });
    popUps.ShowPopUp(factory.CreateOfferPopupController(offer));
    Step();
    EXPECT_TRUE(ui.Shows(LocalizedText("offer.ends_in", TimeUtils::PrettyStringFromSeconds(3))));
    // Three seconds were left and ten go by, so the offer is 7 seconds past its end; the label
    // must stop at zero and not go negative.
    now = now.AddSeconds(10);
    Step();
    EXPECT_TRUE(ui.Shows(LocalizedText("offer.ends_in", TimeUtils::PrettyStringFromSeconds(0))));
    EXPECT_TRUE(popUps.IsShowing());
    ui.Click("OfferPopUpBuy");
    // The press still starts a purchase, which is what staying on sale means here; its outcome is
    // not followed.
    EXPECT_EQ(client->Count(PurchaseContextRoute), 1u);
}

TEST_F(OfferFlows, ThePiggyBankIgnoresBuyAndCloseWhileItsPurchaseIsInFlightAndPaysOutOnce) {
    const auto& tiers = Database().GetPiggyBankData().piggyBankConfigs.data;
    Stage(Profile(), [&](PlayerLedger player) {
        // Half full, so half the tier's soft reward is due: with a maximum of 300 and a reward of
        // 1000, 150 points would pay 500.
        player.record.piggyBank = PiggyBank::PiggyBankInfo{.fillPoints = tiers[0].maxPoints / 2, .tier = 0};
    });
    const auto soft = Database().SoftCurrencyData();
    const int softBefore = Held(soft);

    client->held.insert(PurchaseContextRoute);
    const auto popUp = factory.CreatePiggyBankPopUp();
    popUps.ShowPopUp(popUp);
    Step();
    std::vector<StateId> onceClosed;
    const Subscription closed =
        popUps.EventStackEmpty.Subscribe([&] { onceClosed.push_back(navigator.CurrentState()); });
    ui.Click("PiggyBankBuy");
    ui.Click("PiggyBankBuy");
    // Called on the view itself, so that the request to close arrives whether or not a button for
    // it can be clicked.
    popUp->GetView().Close();
    EXPECT_EQ(client->Count(PurchaseContextRoute), 1u);
    EXPECT_TRUE(popUps.IsShowing(*popUp)) << "closing waits for the purchase";
    client->Release(PurchaseContextRoute);
    Run(1.0);

    EXPECT_FALSE(popUps.IsShowing(*popUp));
    EXPECT_EQ(onceClosed, std::vector<StateId>{RewardsSummary}) << "the rewards stand first";
    // A bank that has paid out starts the next tier empty.
    EXPECT_EQ(Profile().piggyBank.Data()->tier, 1);
    EXPECT_EQ(Profile().piggyBank.Data()->fillPoints, 0);
    ASSERT_EQ(navigator.CurrentState(), RewardsSummary);
    const auto& summary = dynamic_cast<const RewardsSummaryStateParam&>(*ParamOf(RewardsSummary));
    EXPECT_EQ(summary.rewards.front(), Reward(CurrencyReward{soft->id, tiers[0].softReward / 2}));
    // Set here, though an offer's summary has it unset; the balance below must still rise only
    // once.
    EXPECT_TRUE(summary.applyRewards);
    EXPECT_EQ(Held(soft), softBefore + tiers[0].softReward / 2)
        << "the purchase credits it, the summary shows it";
}

/// The piggy bank's decisions, as analytics hears them.
struct PiggyBankEvents final : NullVelkorAnalytics {
    void PiggyBankRefuse(const std::string&, int, float, bool, bool, int) override { ++refused; }
    void PiggyBankPurchase(const std::string&, int, float, bool, bool, int) override { ++bought; }

    int refused = 0;
    int bought = 0;
};

/// A bank whose tiers are claimed free, on the server's word alone.
class FreePiggyBank : public OfferFlows {
protected:
    static constexpr const char* ClaimRoute = "metagame.piggybankHandler.purchaseFreeTier";
    static constexpr const char* MissOutRoute = "metagame.piggybankHandler.missOut";

    FreePiggyBank() {
        // Tests below count on these maxima: 150 points are half of tier 0, and 400 fill tier 1.
        catalogue::LoadWithPiggyBankTiers({{
            {.tier = 0, .minPointsToOpen = 100, .maxPoints = 300, .softReward = 1000, .hardReward = 20},
            {.tier = 1, .minPointsToOpen = 100, .maxPoints = 400, .softReward = 2000, .hardReward = 40},
        }});
        game.analytics = events;
    }

    // Puts the bank into the profile before building the pop-up, so that it opens on that state,
    // then lets it settle for half a second. The returned pointer lets a test call the view
    // directly and check whether this very pop-up is still showing.
    std::shared_ptr<PiggyBankPopUpController> Open(PiggyBank::PiggyBankInfo bank) {
        Stage(Profile(), [&](PlayerLedger player) { player.record.piggyBank = bank; });
        auto popUp = factory.CreatePiggyBankPopUp();
        popUps.ShowPopUp(popUp);
        Run(0.5);
        return popUp;
    }

    // Needs a bank in the profile; a test that may come here before one is staged asks
    // HasPiggybank() first.
    const PiggyBank::PiggyBankInfo& Bank() { return Profile().piggyBank.Data().value(); }

    std::shared_ptr<PiggyBankEvents> events = std::make_shared<PiggyBankEvents>();
};

TEST_F(FreePiggyBank, AClaimPressedTwiceWhileHeldIsAskedOnceAndAFailedOneCanBeTriedAgain) {
    const auto popUp = Open({.fillPoints = 150, .tier = 0});
    client->held.insert(ClaimRoute);
    ui.Click("PiggyBankBuy");
    ui.Click("PiggyBankBuy");
    popUp->GetView().Close();
    EXPECT_TRUE(popUps.IsShowing(*popUp)) << "closing waits for the claim";
    // The true makes the held claim fail.
    client->Release(ClaimRoute, true);
    Run(0.5);
    EXPECT_EQ(client->Count(ClaimRoute), 1u);
    EXPECT_TRUE(ui.Shows(LocalizedText("store.purchase_fail_title")));
    // A failed claim must leave no trace: the tier and the points stay, and analytics hears of no
    // purchase.
    EXPECT_EQ(Bank().tier, 0);
    EXPECT_EQ(Bank().fillPoints, 150);
    EXPECT_EQ(events->bought, 0);

    // Puts the failure message away, so that the button beneath it can be pressed again.
    popUps.Back();
    Run(0.5);
    ui.Click("PiggyBankBuy");
    ui.Click("PiggyBankBuy");
    // Released without the flag, the same route now succeeds, and this claim alone counts as
    // bought.
    client->Release(ClaimRoute);
    Run(1.0);
    EXPECT_EQ(client->Count(ClaimRoute), 2u) << "one for each claim, none for the second presses";
    EXPECT_FALSE(popUps.IsShowing(*popUp));
    EXPECT_EQ(Bank().tier, 1);
    EXPECT_EQ(Bank().fillPoints, 0);
    EXPECT_EQ(events->bought, 1);
    ASSERT_EQ(navigator.CurrentState(), RewardsSummary);
    const auto& summary = dynamic_cast<const RewardsSummaryStateParam&>(*ParamOf(RewardsSummary));
    // 150 of 300 points is half the bank, which pays half of each reward: 500 of 1000 soft and 10
    // of 20 hard.
    EXPECT_EQ(summary.rewards, (std::vector<Reward>{CurrencyReward{Database().SoftCurrencyData()->id, 500},
                                                    CurrencyReward{Database().HardCurrencyData()->id, 10}}));
    EXPECT_TRUE(summary.applyRewards);
}

TEST_F(FreePiggyBank, AMissOutPressedTwiceAsksOnceAndIsGivenUpOnce) {
    // A reset date 60 seconds in the past is what makes this the bank's last chance.
    const auto popUp = Open({.fillPoints = 400, .tier = 1, .scheduledResetDate = now.AddSeconds(-60)});
    EXPECT_FALSE(ui.IsVisible("Close")) << "the last chance cannot be put off";
    client->held.insert(MissOutRoute);
    ui.Click("PiggyBankMissOut");
    popUp->GetView().MissOut();  // the second press, before the confirmation covers the button
    Run(0.5);
    const auto confirmation = popUps.Peek();
    ASSERT_NE(confirmation, popUp);
    popUps.Back();
    Run(0.5);
    EXPECT_EQ(popUps.Peek(), popUp) << "a second confirmation was stacked under the first";

    // Declined, or put away unanswered: the bank stays, and can still be given up.
    ui.Click("PiggyBankMissOut");
    Run(0.5);
    ui.Click("No");
    Run(0.5);
    EXPECT_EQ(popUps.Peek(), popUp);
    ui.Click("PiggyBankMissOut");
    Run(0.5);
    // The position is taken while the button is there. The first click may take the confirmation
    // away, and looking the button up again for the second would then find nothing.
    const Vector2 yes = ui.Find("Yes").WorldCenter();
    ui.ClickAt(yes);
    ui.ClickAt(yes);
    client->Release(MissOutRoute);
    Run(1.0);
    EXPECT_EQ(client->Count(MissOutRoute), 1u);
    EXPECT_EQ(events->refused, 1);
    EXPECT_FALSE(popUps.IsShowing());
    // A bank given up stays in its tier, emptied and with no reset date, whereas claiming tier 0
    // in the test above moved the bank on to tier 1.
    EXPECT_EQ(Bank().tier, 1);
    EXPECT_EQ(Bank().fillPoints, 0);
    EXPECT_FALSE(Bank().scheduledResetDate);
}

/// The pop-up is gone by the time the backend answers; its refusal is told as every other is, and the bank
/// stays as the backend keeps it.
TEST_F(FreePiggyBank, AMissOutThatTheBackendRefusesIsToldOnceInThePlayersLanguage) {
    const Subscription told = StoreUtils::TellRefusedActions(game, uiContext);
    for (const auto& [language, title] :
         {std::pair{"en", "Change not saved"}, std::pair{"es", "Cambio no guardado"}}) {
        SCOPED_TRACE(language);
        LocalizationManager::Start(language);
        // A fresh profile for each language, so that nothing of the round before carries over into
        // this one.
        SignIn(MakeProfile());
        Open({.fillPoints = 400, .tier = 1, .scheduledResetDate = now.AddSeconds(-60)});
        client->held.insert(MissOutRoute);
        ui.Click("PiggyBankMissOut");
        Run(0.5);
        ui.Click("Yes");
        Run(0.5);
        EXPECT_FALSE(popUps.IsShowing());
        client->Release(MissOutRoute, true);
        Run(0.5);
        // Counts the texts on screen that equal the title: 0 would mean the refusal was not told
        // in this language, 2 that it was told twice.
        EXPECT_EQ(std::ranges::count(ui.Texts(), title), 1);
        EXPECT_EQ(Bank().fillPoints, 400);
        EXPECT_TRUE(Bank().scheduledResetDate);
        popUps.ClearStack();
        Run(0.5);
    }
    // The language is set through a static call and outlives the fixture, so it is put back for
    // the tests that follow.
    LocalizationManager::Start("en");
}

TEST_F(FreePiggyBank, AFullBankClosedIsNotDueAgainUntilThePlayerEmptiesItAndItFillsOnceMore) {
    const auto& tiers = Database().GetPiggyBankData().piggyBankConfigs.data;
    // Reads the bank afresh on each call, because its tier and points change between the checks.
    const auto due = [&] {
        return FullPiggyBankPopUp::ShowFullPiggyPopup(Profile().piggyBank, tiers.at(Bank().tier));
    };
    struct Way {
        const char* name;
        std::optional<DateTime> resetAt;  ///< a missed bank is given up in its last chance
        std::function<void()> empty;
    };
    for (const Way& way : {Way{"claimed", std::nullopt, [&] { ui.Click("PiggyBankBuy"); }},
                           Way{"missed", now.AddSeconds(-60), [&] {
                                   ui.Click("PiggyBankMissOut");
                                   Run(0.5);
                                   ui.Click("Yes");
                               }}}) {
        SCOPED_TRACE(way.name);
        // Carries on from the tier that the round before left, or begins at 0 when there is no
        // bank yet.
        const int tier = Profile().piggyBank.HasPiggybank() ? Bank().tier : 0;
        const int full = tiers.at(tier).maxPoints;
        // One point short of full: closing the pop-up now must not use up the showing that a full
        // bank is due.
        Open({.fillPoints = full - 1, .tier = tier});
        ui.Click("Close");
        Run(0.5);
        // With the full bank on show it still counts as due; closing it is what settles the
        // matter.
        Open({.fillPoints = full, .tier = tier});
        EXPECT_TRUE(due()) << "closed short of full, it is due once full";
        ui.Click("Close");
        Run(0.5);
        EXPECT_FALSE(due());

        Open({.fillPoints = full, .tier = tier, .scheduledResetDate = way.resetAt});
        way.empty();
        Run(1.0);
        // Takes away whatever claiming or giving up has left on show, so that the next round
        // starts from an empty stack.
        popUps.ClearStack();
        Run(0.5);
        EXPECT_EQ(Bank().fillPoints, 0);
        // Filled through the record with no pop-up opened in between, so it can only be the
        // emptying that makes the bank due again.
        Stage(Profile(), [&](PlayerLedger player) {
            player.record.piggyBank->fillPoints = tiers.at(player.record.piggyBank->tier).maxPoints;
        });
        EXPECT_TRUE(due()) << "full once more";
    }
}

TEST_F(OfferFlows, TheShortfallPicksUpToThreePacksThatCoverItOrElseTheLargest) {
    std::vector<int> rewards;  // of the soft packs, in ascending order, each once
    for (const auto& pack : Database().Packs()) {
        if (pack->category == PackCategory::Soft) rewards.push_back(pack->config->rewards.front().amount);
    }
    std::ranges::sort(rewards);
    // `unique` drops equal values only where they are neighbours, hence the sort before it; the
    // leftover tail it returns is then erased.
    rewards.erase(std::ranges::unique(rewards).begin(), rewards.end());
    ASSERT_GE(rewards.size(), 3u);
    const auto offered = [&](int shortfall) {
        std::vector<int> amounts;
        for (const auto& pack :
             NotEnoughCurrencyPopUpController::MockPacks(game, PackCategory::Soft, shortfall))
            amounts.push_back(std::stoi(Text::Replace(pack.Reward, ",", "")));
        return amounts;
    };
    const std::vector<int> smallest(rewards.begin(), rewards.begin() + 3);
    // A negative shortfall means nothing is lacking, and the three smallest packs are offered.
    EXPECT_EQ(offered(-50), smallest);
    EXPECT_EQ(offered(rewards[0]), smallest) << "a pack that covers it exactly is enough";
    // One more than the smallest pack rules that pack out and leaves every larger one. Under the
    // limit of three this expectation fits a catalogue with three or four sizes of soft pack.
    EXPECT_EQ(offered(rewards[0] + 1), std::vector(rewards.begin() + 1, rewards.end()));
    // No pack covers this, so the largest is offered alone.
    EXPECT_EQ(offered(rewards.back() + 1), std::vector{rewards.back()});
}

TEST_F(OfferFlows, AShortfallOfSoftOrHardCurrencyIsBoughtInPlace) {
    const auto soft = Database().SoftCurrencyData();
    const auto hard = Database().HardCurrencyData();
    // Pays for the soft pack. The round for gems reads its own balance when it starts, so what the
    // first round spent does not matter to it.
    StageCurrency(Profile(), hard->id, 100000);
    struct Case {
        std::shared_ptr<const CurrencyData> currency;
        bool confirmed;  ///< soft packs cost gems, which the player confirms; gems are bought through billing
    };
    for (const auto& [currency, confirmed] : {Case{soft, true}, Case{hard, false}}) {
        const int held = Held(currency);
        // A price one above the balance makes the shortfall 1, the figure that MockPacks is given
        // below, so both arrive at the same first pack.
        const auto popUp = factory.CreateNotEnoughCurrencyPopUp(currency, held + 1, "");
        popUps.ShowPopUp(popUp);
        Run(0.5);
        const auto pack =
            Database().Packs().Get(NotEnoughCurrencyPopUpController::MockPacks(
                                       game, confirmed ? PackCategory::Soft : PackCategory::Hard, 1)
                                       .front()
                                       .Id);
        // The first slot holds the smallest pack that covers the shortfall.
        PackItem& tile = *UIRect::Of(*popUp->GetView().packsParent->Owner().Children().front())
                              .Owner()
                              .GetComponentInChildren<PackItem>();
        // Both presses land before the confirmation can cover the tile.
        tile.OnButtonClick();
        tile.OnButtonClick();
        if (confirmed) {
            ASSERT_TRUE(ui.Shows(LocalizedText("store.confirm_message", pack->Title())));
            ui.Click("Yes");
        }
        Run(1.0);
        EXPECT_FALSE(popUps.IsShowing()) << currency->name;
        // Exactly one pack is credited; had the second press bought as well, the balance would be
        // higher by two.
        EXPECT_EQ(Held(currency), held + pack->config->rewards.front().amount) << currency->name;
    }
    EXPECT_EQ(client->Count(PurchaseRoute), 1u) << "the soft pack only; billing tells the server itself";
}

class ChestPackDetails : public OfferFlows {
protected:
    std::shared_ptr<const StorePackData> ChestPack(PackCategory category) const {
        // Takes only a pack that is best paid for in game currency, so that buying it asks for a
        // confirmation and goes to PurchaseRoute instead of billing.
        for (const auto& pack : Database().Packs())
            if (pack->category == category &&
                velkor::Store::GetBestCurrencyForBuyable(*pack) == StoreCurrency::InGameCurrency)
                return pack;
        throw std::logic_error("no such chest pack");
    }

    std::shared_ptr<PackChestDetailsController> Open(const StorePackData& pack) {
        auto param = std::make_shared<PackChestParam>();
        param->packId = pack.id;
        // The store is put beneath the details, so that going back from them, or from the chests
        // they lead to, lands there.
        navigator.PushState(Store);
        navigator.PushState(PackChestDetails, param);
        Run(0.5);
        return dynamic_cast<AGameState&>(navigator.PeekState(PackChestDetails))
            .FindController<PackChestDetailsController>();
    }
};

TEST_F(ChestPackDetails, GroupsItsChestByWhatThePackSellsAndLeavesNothingOut) {
    for (const PackCategory category : {PackCategory::ChestBlueprint, PackCategory::ChestUpgradeKit}) {
        const auto pack = ChestPack(category);
        const auto details = Open(*pack);
        ASSERT_TRUE(details);
        ASSERT_FALSE(details->RewardsByTier().empty());
        for (const auto& [key, rewards] : details->RewardsByTier()) {
            for (const Reward& reward : rewards) {
                const auto* currency = std::get_if<CurrencyReward>(&reward);
                const auto* blueprint = std::get_if<BlueprintReward>(&reward);
                const auto* kit = std::get_if<UpgradeKitReward>(&reward);
                EXPECT_TRUE(currency || blueprint || kit) << "no empty reward is shown";
            }
        }
        // The meaning of the key depends on the pack. For blueprints it is a tier counted from 0,
        // so 0 is shown as T1; for upgrade kits it is an index into the rarities, so 0 is common
        // and 4 legendary.
        const auto first = details->RewardsByTier().begin()->first;
        const std::string name =
            category == PackCategory::ChestBlueprint
                ? fmt::format("T{}", first + 1)
                : LocalizedText(fmt::format("general.ratity_{}", std::array{"common", "uncommon", "rare",
                                                                            "epic", "legendary"}[first]));
        EXPECT_TRUE(ui.Shows(name)) << EnumName(category);
    }
}

TEST_F(ChestPackDetails, ItsCardNamesThePackAsItsTitleDoes) {
    for (const auto& pack : Database().Packs()) {
        if (!IsChest(pack->category)) continue;
        ASSERT_TRUE(Open(*pack));
        const auto* view = Service<Canvas>().Root().Owner().GetComponentInChildren<PackChestDetailsView>();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->_gachaCard->_title->Text(), view->_gachaTitle->Text()) << pack->name;
        // The details must be gone before the next pack is opened: the lookup above takes the
        // first such view under the canvas, and that must not be the one of the pack before.
        navigator.Back();
        Run(0.5);
    }
}

TEST_F(ChestPackDetails, EveryTierThatAChestCanHoldIsInViewAtOnce) {
    constexpr float Slack = 0.5f;  // of the layout's arithmetic
    for (const auto& pack : Database().Packs()) {
        if (pack->category != PackCategory::ChestBlueprint) continue;
        const auto details = Open(*pack);
        ASSERT_TRUE(details);
        const auto* view = Service<Canvas>().Root().Owner().GetComponentInChildren<PackChestDetailsView>();
        ASSERT_TRUE(view);
        // The list's own window, which cuts what lies past it before the screen's edge does.
        const Rect window = view->_rewardsRoom->ParentRect()->WorldBounds();
        const auto groups = view->_containerRewards->Owner().GetComponentsInChildren<ChestRewardsListView>();
        // The loop below sees only groups that exist, so a tier left without one has to be caught
        // here.
        EXPECT_EQ(groups.size(), details->RewardsByTier().size());
        for (const ChestRewardsListView* group : groups) {
            const Rect area = group->GetRect().WorldBounds();
            // Only the sides are compared. With a window from 100 to 900 and the slack of 0.5, a
            // group from 99.6 to 900.4 passes, while one that ends at 901 fails.
            EXPECT_TRUE(area.x >= window.x - Slack && area.Max().x <= window.Max().x + Slack)
                << pack->Title() << ": " << group->labelTierName->Text() << " lies past the list's edge by "
                << area.Max().x - window.Max().x;
        }
        navigator.Back();
        Run(0.5);
    }
}

// A chest of many kits shows them no smaller than the page's captions, which it cannot do with every group in
// view: its first group is wholly in view, the list scrolls to the rest, and each category takes a column.
TEST_F(ChestPackDetails, AChestOfManyKitsShowsThemLargeEnoughToReadAndScrollsToTheRest) {
    const UIRect& canvas = Service<Canvas>().Root();
    const Rect screen = canvas.WorldBounds();
    // Converts canvas units to world units: a canvas 720 units high that covers 1080 in the world
    // gives 1.5.
    const float worldPerUnit = screen.height / canvas.Height();
    constexpr float Slack = 0.5f;  // of the layout's arithmetic
    for (const auto& pack : Database().Packs()) {
        if (pack->category != PackCategory::ChestUpgradeKit) continue;
        const auto details = Open(*pack);
        ASSERT_TRUE(details);
        const auto* view = Service<Canvas>().Root().Owner().GetComponentInChildren<PackChestDetailsView>();
        ASSERT_TRUE(view);
        const auto groups = view->_containerRewards->Owner().GetComponentsInChildren<ChestRewardsListView>();
        ASSERT_FALSE(groups.empty());
        const Rect first = groups.front()->GetRect().WorldBounds();
        EXPECT_TRUE(first.x >= screen.x - Slack && first.Max().x <= screen.Max().x + Slack) << pack->Title();
        for (const ChestRewardsListView* group : groups) {
            for (const UpgradeKitRewardView* tile :
                 group->Owner().GetComponentsInChildren<UpgradeKitRewardView>()) {
                for (const Label* label : tile->Owner().GetComponentsInChildren<Label>()) {
                    const UIRect& rect = label->GetRect();
                    // Labels with no text have nothing to read, and a height of zero would end up
                    // as a divisor below.
                    if (label->Text().empty() || rect.Height() <= 0.0f) continue;
                    // The style's size times the scale at which the label is really drawn. At 1.5
                    // world units per canvas unit, a label 40 units high would cover 60; if it
                    // covers only 30, the scale is 0.5 and a size of 28 is seen as 14.
                    const float shown =
                        label->Style().size * rect.WorldBounds().height / (rect.Height() * worldPerUnit);
                    EXPECT_GE(shown, theme::TextSize::Caption - Slack)
                        << pack->Title() << ": " << label->Text();
                }
            }
            // The kits lie two levels down: the container's children hold columns, and each column
            // holds its kits.
            for (UIRect* columns : group->containerRewards->ActiveChildren()) {
                for (UIRect* column : columns->ActiveChildren()) {
                    const auto kits = column->Owner().GetComponentsInChildren<UpgradeKitRewardView>();
                    // The checks that follow compare with the first kit, so a column must have at
                    // least one.
                    ASSERT_FALSE(kits.empty());
                    EXPECT_LE(kits.size(), ChestRewardsListView::RewardsPerLine);
                    for (const UpgradeKitRewardView* kit : kits)
                        EXPECT_EQ(kit->iconCategory->SpriteName(), kits.front()->iconCategory->SpriteName())
                            << pack->Title() << ": a column holds one car category";
                }
            }
        }
        if (details->RewardsByTier().size() > 1) {
            EXPECT_GT(groups.back()->GetRect().WorldBounds().Max().x, screen.Max().x) << "the rest scrolls";
            // The list scrolls as far as the last group, and no further.
            auto& scroll = *view->_rewardsRoom->Owner().Parent()->GetComponent<ScrollView>();
            scroll.SetOffset(scroll.MaxOffset());
            Step(2);
            // Measured only now, after the steps, because the bounds have to be those of the
            // scrolled list.
            const Rect last = groups.back()->GetRect().WorldBounds();
            const Rect room = scroll.GetRect().WorldBounds();
            // The tolerance is two medium gaps, converted from canvas units to match the world
            // bounds it is compared with.
            EXPECT_NEAR(last.Max().x, room.Max().x, 2.0f * worldPerUnit * theme::Gap::Medium)
                << pack->Title();
        }
        navigator.Back();
        Run(0.5);
    }
}

TEST_F(ChestPackDetails, AConfirmationClearedAwayIsDeclinedAndAConfirmedOneOpensTheChestsAlone) {
    const auto pack = ChestPack(PackCategory::ChestBlueprint);
    const auto [currency, price] = *pack->BuyInfo().currencyCost.begin();
    StageCurrency(Profile(), currency, price);
    // Read back after staging instead of being taken as equal to `price`, so that the later checks
    // compare with what the wallet really holds.
    const int held = Profile().userWallet.GetCurrencyAmount(currency);
    const auto details = Open(*pack);

    // Both presses land before the confirmation can cover the button.
    details->GetView().Buy();
    details->GetView().Buy();
    ASSERT_TRUE(popUps.IsShowing());
    popUps.Back();
    EXPECT_FALSE(popUps.IsShowing()) << "one confirmation";
    // Gives the declined purchase frames to end in, since a press is ignored while one is still
    // under way.
    Step(2);
    ui.Click("PackChestBuy");
    ASSERT_TRUE(popUps.IsShowing()) << "a confirmation closed unanswered is declined";
    // Clearing the whole stack is the second way to leave the question unanswered, and it must
    // count as a refusal just as Back does.
    popUps.ClearStack();
    Step(2);
    ui.Click("PackChestBuy");
    ASSERT_TRUE(ui.Shows(LocalizedText("store.confirm_message", pack->Title())))
        << "the purchase cleared away is over, and another may start";
    // Two confirmations have been put away by now, and neither may have cost anything.
    EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(currency), held);
    ui.Click("Yes");
    Run(1.0);

    EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(currency), held - price);
    EXPECT_EQ(client->Count(PurchaseRoute), 1u);
    ASSERT_EQ(navigator.CurrentState(), Chest);
    std::vector<UniqueId> chests;
    for (const RewardData& reward : pack->config->rewards)
        if (reward.type == RewardType::Gacha) chests.push_back(reward.id);
    EXPECT_EQ(dynamic_cast<const ChestStateParam&>(*ParamOf(Chest)).chests, chests);
    EXPECT_TRUE(navigator.Back().IsDone());
    // The details screen was pushed between the store and the chests, and must no longer be there
    // to go back to.
    EXPECT_EQ(navigator.CurrentState(), Store);
}

// The chest opening opens what the order granted, not what the screen reads of the pack: a chest given as a
// chest reward beside the pack's own is opened too, and none is left pending.
TEST_F(ChestPackDetails, ABoughtPackOpensEveryChestThatTheOrderGranted) {
    const auto bronze = ChestPack(PackCategory::ChestBlueprint);
    const auto kits = ChestPack(PackCategory::ChestUpgradeKit);
    // The added chest comes from the kit pack, so it differs in kind from the blueprint pack's own
    // and can be told apart in the result.
    const UniqueId extra = kits->config->rewards.front().id;
    Json packs = Json::Parse(catalogue::ConfigFile(PackConfig::TypeName));
    packs[bronze->id.ToString()]["Rewards"].Items().push_back(
        Json::Object({{"id", extra.ToString()}, {"amount", 1}, {"type", "Chest"}}));
    catalogue::LoadWithConfigFile(PackConfig::TypeName, packs.Dump());
    // Looked up again by id after the reload: `bronze` still points at the pack as it was before
    // the second reward was added.
    const auto pack = Database().Packs().Get(bronze->id);
    ASSERT_EQ(pack->Rewards().size(), 2u);
    const auto [currency, price] = *pack->BuyInfo().currencyCost.begin();
    StageCurrency(Profile(), currency, price);
    // A copy from before the purchase, since chests may be pending already and must not be counted
    // as granted by it.
    const std::vector<UniqueId> pending = Profile().Record().pendingChests;

    Open(*pack);
    ui.Click("PackChestBuy");
    ui.Click("Yes");
    Run(1.0);

    ASSERT_EQ(navigator.CurrentState(), Chest);
    std::vector<UniqueId> granted = Profile().Record().pendingChests;
    // Drops as many entries from the front as were pending before, which relies on new chests
    // being added at the end. With 2 pending before and 4 after, the last 2 are the order's.
    granted.erase(granted.begin(), granted.begin() + static_cast<std::ptrdiff_t>(pending.size()));
    EXPECT_EQ(granted, (std::vector{pack->config->rewards[0].id, extra}));
    EXPECT_EQ(dynamic_cast<const ChestStateParam&>(*ParamOf(Chest)).chests, granted);
}

TEST_F(ChestPackDetails, AnItemThatSeveralSlotsMayDropShowsTheirAmountsAddedUp) {
    for (const PackCategory category : {PackCategory::ChestBlueprint, PackCategory::ChestUpgradeKit}) {
        SCOPED_TRACE(EnumName(category));
        const auto pack = ChestPack(category);
        // What each item can come to, over every slot of every chest of the pack.
        std::map<UniqueId, int> most, slots;
        for (const RewardData& reward : pack->config->rewards) {
            const auto* chest = FindValue(Database().GetGachaRewards(), reward.id);
            if (reward.type != RewardType::Gacha || !chest) continue;
            for (const auto& slot : chest->rewards) {
                for (const auto& [seed, weight] : slot) {
                    // An entry with no weight or no prize adds nothing to what the chest can give.
                    if (weight < 1 || seed.type == RewardType::NoPrize) continue;
                    // Each entry counts with its largest amount: an item with maxima of 3 and 5 in
                    // two slots comes to 8, and `slots` notes 2 for it.
                    most[seed.id] += seed.maxAmount;
                    ++slots[seed.id];
                }
            }
        }
        ASSERT_TRUE(std::ranges::any_of(slots, [](const auto& entry) { return entry.second > 1; }))
            << "the catalogue has an item in several slots";
        const auto details = Open(*pack);
        ASSERT_TRUE(details);
        int checked = 0;
        for (const auto& [key, rewards] : details->RewardsByTier()) {
            for (const Reward& reward : rewards) {
                // Every kind that the details show is a currency of a kind.
                const auto& held = std::visit(
                    [](const auto& kind) -> const CurrencyReward& {
                        // Binds the kinds that derive from CurrencyReward to their base by
                        // reference, without a copy. `if constexpr` is needed because the lambda
                        // is compiled for every kind in the variant, and the return would not
                        // compile for one that is no currency.
                        if constexpr (std::is_base_of_v<CurrencyReward, std::decay_t<decltype(kind)>>) {
                            return kind;
                        } else {
                            throw std::logic_error("not a currency");
                        }
                    },
                    reward);
                // Looking up an unknown item adds it with a count of 0, so it is passed over here
                // along with the items that have a single entry.
                if (slots[held.currencyId] < 2) continue;
                EXPECT_EQ(held.amount, most[held.currencyId]) << held.currencyId.ToString();
                ++checked;
            }
        }
        // Without this the test would pass even if the loop had skipped every reward.
        EXPECT_GT(checked, 0);
        navigator.PushState(Home, nullptr, true);
        Step(2);
    }
}

TEST_F(OfferFlows, AnOfferPopUpCountsItsShowingsItsRecurrencesOnceEachAndIsSeenFromItsSecondShowing) {
    std::shared_ptr<const OfferData> recurring;
    for (const auto& offer : Database().Offers())
        if (offer->isRecurrent && !offer->BuyInfo().productSku.empty()) recurring = offer;
    // The loop keeps the last offer that matches. It has to have a SKU, because the counters are
    // looked up by it.
    ASSERT_TRUE(recurring);
    const std::string sku = recurring->BuyInfo().productSku;
    Preferences& preferences = Service<Preferences>();
    const auto seenInTimeBox = [&] {
        return preferences.GetInt(std::string(GameData::OfferInfo::OffersSeenInCurrentTimeBoxKey), 0);
    };
    // Other showings may have been counted already, so the final check is for a rise of three and
    // not for a total of three.
    const int boxBefore = seenInTimeBox();
    const auto show = [&](DateTime startsAt) {
        // The rewards are left empty, since only the counters are looked at; the id and the start
        // are what tell one showing's offer from another's.
        const PlayerOffer offer{recurring->id, startsAt, {}};
        popUps.ShowPopUp(factory.CreateOfferPopupController(offer));
        Step(2);
        popUps.ClearStack();
        Step(2);
        return offer;
    };
    const PlayerOffer first = show(now);
    EXPECT_EQ(OfferCounters::PopupCount(sku), 1);
    EXPECT_EQ(OfferCounters::RecurrencesCount(sku), 1);
    EXPECT_TRUE(OfferCounters::NotSeenOffer(first.offerId))
        << "a first showing leaves the offer new for the home queue";
    show(now);
    EXPECT_EQ(OfferCounters::PopupCount(sku), 2);
    EXPECT_EQ(OfferCounters::RecurrencesCount(sku), 1) << "the same start counts once";
    EXPECT_FALSE(OfferCounters::NotSeenOffer(first.offerId));
    // The clock itself does not move. Only the offer's start differs, by 24 hours, and that alone
    // makes this a second recurrence.
    show(now.AddHours(24));
    EXPECT_EQ(OfferCounters::PopupCount(sku), 3);
    EXPECT_EQ(OfferCounters::RecurrencesCount(sku), 2);
    // All three showings count here, the repeated start included, unlike in the count of
    // recurrences.
    EXPECT_EQ(seenInTimeBox(), boxBefore + 3);
}

}  // namespace
}  // namespace velkor
