#include "screens/store/store_utils.h"

#include "data/config_database.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "platform/billing/billing_stand_in.h"
#include "screens/garage/garage_purchase_flow.h"
#include "services/analytics/purchase_analytics.h"
#include "store/store.h"
#include "tests/screens/screen_test_base.h"
#include "tests/screens/scripted_metagame.h"

namespace velkor {
namespace {

using Context = PurchaseContext::Context;

// A buyable made of nothing but a price. It has a fresh id, so the catalogue does not hold it, and
// it grants no rewards; tests use it to set an exact cost without depending on the configured
// packs.
struct Article final : IBuyable {
    explicit Article(BuyableInfo price) : info(std::move(price)) {}

    UniqueId GetUniqueId() const override { return id; }
    std::vector<Reward> Rewards() const override { return {}; }
    const BuyableInfo& BuyInfo() const override { return info; }

    UniqueId id = UniqueId::Generate();
    BuyableInfo info;
};

/// The store's events, in the order they were sent.
struct StoreEvents final : NullVelkorAnalytics {
    // The arguments are dropped and only the kind of event is kept, so a test can compare a whole
    // purchase as a short list of words, in order.
    void ClickToPurchase(const PurchaseAnalyticsCommonArgs&) override { lines.emplace_back("click"); }
    void PurchaseFail(const std::string& reason, const PurchaseAnalyticsCommonArgs&) override {
        lines.push_back("fail " + reason);
    }
    void PurchaseIap(int tier, const std::string& sku) override {
        lines.push_back(fmt::format("iap {} {}", tier, sku));
    }
    void PurchaseSuccessful(const PurchaseAnalyticsCommonArgs&) override { lines.emplace_back("success"); }

    std::vector<std::string> lines;
};

// What the callback of StoreUtils::Buy received. A declined purchase also ends with
// OrderError::None, so the error alone does not tell it from a completed one: confirmedPopup is
// what differs. Billing purchases report it as true although no test clicks a confirmation for
// them.
struct Outcome {
    OrderError error;
    StoreCurrency currency;
    bool confirmedPopup;

    bool operator==(const Outcome&) const = default;
};

/// The offline player with the game's own store over the billing stand-in, and a server that writes down
/// what it hears.
class StoreUtilsTest : public ScreenTest {
protected:
    // The members below are already built when this body runs, so events and client can be handed
    // to the game here. The store comes last because its buyer is made from the game's shared
    // actions and its product ids from the game's configuration.
    StoreUtilsTest() {
        game.analytics = events;
        game.UseProviders(std::make_shared<Providers>(client, game.configDatabase));
        const auto& iaps = game.configDatabase->Iaps();
        game.store = std::make_shared<Store>(std::make_shared<PlayerBuyer>(game.SharedActions()),
                                             Iap::TextPairs(), Store::IapIds(iaps.begin(), iaps.end()));
        Step(2);  // billing starts on a later frame
    }
    ~StoreUtilsTest() override { game.store->OnDestroy(); }

    UniqueId Soft() const { return game.configDatabase->SoftCurrencyData()->id; }
    UniqueId Hard() const { return game.configDatabase->HardCurrencyData()->id; }

    /// A store pack of the catalogue, so that the confirmation has a title to name.
    std::shared_ptr<const StorePackData> PackIn(StoreCurrency currency) const {
        // Gives the first pack whose best currency matches. A catalogue without one throws, which
        // fails the test at once instead of passing a null pack on.
        for (const auto& pack : game.configDatabase->Packs())
            if (Store::GetBestCurrencyForBuyable(*pack) == currency) return pack;
        throw std::logic_error("no such pack");
    }

    // Each call adds one entry to outcomes when the purchase ends, which may be frames later. The
    // single Step is enough for a shortfall to be reported or a confirmation to appear; tests that
    // expect a payment run more frames themselves.
    void Buy(std::shared_ptr<const IBuyable> buyable, Context context = Context::Default) {
        StoreUtils::Buy(
            game, uiContext, buyable, {.buyable = buyable},
            [this](auto error, auto currency, bool past) { outcomes.push_back({error, currency, past}); },
            context);
        Step();
    }

    std::shared_ptr<StoreEvents> events = std::make_shared<StoreEvents>();
    std::shared_ptr<ScriptedMetagameClient> client = std::make_shared<ScriptedMetagameClient>();
    BillingStandIn& billing = Service<BillingStandIn>();
    PopUpManager& popUps = *uiContext.popUpManager;
    std::vector<Outcome> outcomes;
    // Stands in for the frame loop that moves orders along: without it a started order would not
    // be updated. The lambda looks up game.store on every call, so it follows the store that the
    // constructor puts in place after this member is made.
    Subscription orders = world.On(Phase::LateUpdate).Subscribe([this] { game.store->UpdateOrders(); });
};

TEST_F(StoreUtilsTest, AShortfallOfSoftOrHardCurrencyShowsWhatIsMissingAndAnyOtherOnlyTellsTheCaller) {
    UniqueId other;
    // Picks a currency that is neither soft nor hard; if there are several, the last one listed is
    // used.
    for (const auto& currency : game.configDatabase->Currencies())
        if (currency->id != Soft() && currency->id != Hard()) other = currency->id;
    const int soft = Profile().SoftCurrency();
    struct Case {
        UniqueId currency;
        bool explained;
    };
    for (const auto [currency, explained] : {Case{Soft(), true}, Case{Hard(), true}, Case{other, false}}) {
        outcomes.clear();
        events->lines.clear();
        // The price is set from what the player holds, so the shortfall is 300 whatever the
        // starting balance: with 50 held the article costs 350, and the popup must say "You need
        // 300 more".
        const int held = Profile().userWallet.GetCurrencyAmount(currency);
        Buy(std::make_shared<Article>(BuyableInfo{.currencyCost = {{currency, held + 300}}}));
        EXPECT_EQ(
            outcomes,
            (std::vector{Outcome{OrderError::NotEnoughCurrency, StoreCurrency::InGameCurrency, false}}));
        EXPECT_EQ(popUps.IsShowing(), explained);
        if (explained) EXPECT_THAT(ui.Texts(), testing::Contains(testing::HasSubstr("You need 300 more")));
        // The fail event goes together with the popup. For the third currency the callback gets
        // the same error, but neither a popup nor a fail event follows the click.
        const std::vector<std::string> expected =
            explained ? std::vector<std::string>{"click", "fail NotEnoughCurrency"}
                      : std::vector<std::string>{"click"};
        EXPECT_EQ(events->lines, expected);
        // A popup left over from this case would make IsShowing true for the next one, where none
        // is expected.
        popUps.ClearStack();
    }
    EXPECT_EQ(Profile().SoftCurrency(), soft);
    EXPECT_TRUE(client->requests.empty());
}

TEST_F(StoreUtilsTest, AConfirmationDeclinedOrClearedAwayBuysNothing) {
    const auto pack = PackIn(StoreCurrency::InGameCurrency);
    // The popup can go away in two ways, by its own button or by the stack being cleared from
    // outside. Both must end the purchase and call back exactly once, or a caller waiting for the
    // answer would hang.
    for (const bool cleared : {false, true}) {
        outcomes.clear();
        const int soft = Profile().SoftCurrency();
        const int hard = Profile().HardCurrency();
        Buy(pack);
        ASSERT_TRUE(ui.Shows(LocalizedText("store.confirm_message", pack->Title())));
        if (cleared) {
            popUps.ClearStack();
        } else {
            ui.Click("No");
        }
        Step(2);
        EXPECT_EQ(outcomes, (std::vector{Outcome{OrderError::None, StoreCurrency::InGameCurrency, false}}))
            << cleared;
        EXPECT_EQ(Profile().SoftCurrency(), soft);
        EXPECT_EQ(Profile().HardCurrency(), hard);
    }
    EXPECT_TRUE(client->requests.empty());
}

TEST_F(StoreUtilsTest, AConfirmedPackIsPaidTheServerIsToldAndOnlyThenTheCallerHears) {
    // A pack of coins or gems, whose rewards show in the wallet: given once.
    std::map<UniqueId, int> given;
    // Fills given with the balances expected after the purchase, not with the amounts won: 40 held
    // and a reward of 100 gives 140. It is true only if the pack grants some currency and that
    // currency is not the one it costs, since otherwise price and reward would mix in one balance.
    const auto gives = [&](const StorePackData& pack) {
        given.clear();
        for (const Reward& reward : pack.Rewards()) {
            // Rewards of other kinds fall through the visitor without effect, as they do not show
            // in the wallet.
            std::visit(
                [&]<class Kind>(const Kind& won) {
                    if constexpr (std::same_as<Kind, CurrencyReward>)
                        given[won.currencyId] =
                            Profile().userWallet.GetCurrencyAmount(won.currencyId) + won.amount;
                },
                reward);
        }
        return !given.empty() && !given.contains(pack.BuyInfo().currencyCost.begin()->first);
    };
    const auto& packs = game.configDatabase->Packs();
    // The currency test comes first because gives reads the first entry of currencyCost, which
    // must exist. The search stops at the first match, so given still holds the balances of the
    // pack that was found.
    const auto found = std::ranges::find_if(packs, [&](const auto& pack) {
        return Store::GetBestCurrencyForBuyable(*pack) == StoreCurrency::InGameCurrency && gives(*pack);
    });
    ASSERT_NE(found, packs.end());
    const std::shared_ptr<const StorePackData> pack = *found;
    const auto [currency, price] = *pack->BuyInfo().currencyCost.begin();
    // Adds the price to the balance so that the pack can be paid. The balances in given were
    // worked out earlier, but they stay right because none of them is in this currency.
    StageCurrency(Profile(), currency, price);
    const int held = Profile().userWallet.GetCurrencyAmount(currency);
    ASSERT_FALSE(given.contains(currency));
    Buy(pack);
    EXPECT_EQ(ui.TextOf("Yes"), std::to_string(price));
    ui.Click("Yes");
    Step(2);
    EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(currency), held - price);
    for (const auto& [id, amount] : given) EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(id), amount);
    // An ASSERT, because the next line reads the first body and needs a request to be there.
    ASSERT_EQ(client->requests, std::vector<std::string>{"metagame.shopHandler.purchaseNonIAP"});
    EXPECT_EQ(client->bodies[0]["PackId"].AsString(), pack->id.ToString());
    EXPECT_EQ(events->lines, (std::vector<std::string>{"click", "success"}));
    EXPECT_EQ(outcomes, (std::vector{Outcome{OrderError::None, StoreCurrency::InGameCurrency, true}}));
}

TEST_F(StoreUtilsTest, WhatTheEconomyDoesNotSellFailsItsOrderUnpaid) {
    const int soft = Profile().SoftCurrency();
    // The order goes straight to the store, past StoreUtils, to show that the buyer itself turns
    // down an article that is not in the economy. The price of 1 is there to be seen missing from
    // the wallet if the order were paid after all.
    const auto article = std::make_shared<Article>(BuyableInfo{.currencyCost = {{Soft(), 1}}});
    const OrderResult result = Await(game.store->Buy(article, StoreCurrency::InGameCurrency));
    EXPECT_EQ(result.error, OrderError::BuyerCantBuy);
    // Nor does billing grant what the game's currencies buy.
    EXPECT_FALSE(game.Actions().TakeBilled(*PackIn(StoreCurrency::InGameCurrency)).Done());
    EXPECT_EQ(Profile().SoftCurrency(), soft);
    EXPECT_TRUE(client->requests.empty());
}

TEST_F(StoreUtilsTest, ABillingPurchaseSendsItsContextFirstAndReportsEachEnding) {
    const auto pack = PackIn(StoreCurrency::Iap);
    const std::string sku = pack->BuyInfo().productSku;
    const int tier = game.store->FindIapId(sku)->ExpectedPriceTier();
    using Billing = BillingStandIn::Outcome;
    // One ending of a billing purchase: how billing answers, whether the server refuses the
    // context, and what the caller and the analytics must then see.
    struct Case {
        Billing billing;
        bool contextRefused;
        Outcome outcome;
        std::vector<std::string> events;
    };
    // A success sends the click, then the tier and product, then the success. A cancel turns into
    // a fail event. In the last row billing would succeed, but the refused context ends the order
    // first, so nothing follows the click.
    const std::vector<Case> cases{
        {Billing::Succeed,
         false,
         {OrderError::None, StoreCurrency::Iap, true},
         {"click", fmt::format("iap {} {}", tier, sku), "success"}},
        {Billing::Cancel,
         false,
         {OrderError::Canceled, StoreCurrency::Iap, true},
         {"click", "fail Canceled"}},
        {Billing::Succeed, true, {OrderError::SetContextFailed, StoreCurrency::Iap, true}, {"click"}},
    };
    for (const auto& [outcome, refused, expected, lines] : cases) {
        outcomes.clear();
        events->lines.clear();
        client->requests.clear();
        billing.outcome = outcome;
        // Only the last row sets this refusal. It is cleared at the end of the loop so that it
        // cannot leak into a row added later.
        if (refused) client->failing.insert("metagame.shopHandler.setPurchaseContext");
        Buy(pack, Context::Offer);
        // Billing answers over several frames, so the one Step inside Buy is not enough for the
        // order to end.
        Run(1.0);
        EXPECT_EQ(outcomes, std::vector{expected}) << EnumName(expected.error);
        EXPECT_EQ(events->lines, lines);
        ASSERT_FALSE(client->requests.empty());
        EXPECT_EQ(client->requests[0], "metagame.shopHandler.setPurchaseContext");
        EXPECT_EQ(client->bodies[0].Dump().find("Offer") != std::string::npos, true);
        // A billing purchase must not also be reported as one paid with the game's currencies.
        EXPECT_EQ(std::ranges::count(client->requests, "metagame.shopHandler.purchaseNonIAP"), 0);
        // Of the three endings only the cancelled one leaves a popup on screen; a refused context
        // reaches the caller alone.
        EXPECT_EQ(popUps.IsShowing(), expected.error == OrderError::Canceled);
        popUps.ClearStack();
        client->failing.clear();
    }
}

TEST_F(StoreUtilsTest, PricesReadAsTheyAreConfiguredOrAsBillingNamesThem) {
    const auto inGame = std::make_shared<Article>(BuyableInfo{.currencyCost = {{Soft(), 1500}}});
    // The discount is set on this article only. The next check builds its own article at the same
    // 1,500, so the two texts show the price before and after: 1500 * 0.5 = 750.
    inGame->info.discount = std::make_shared<SimpleDiscount>(0.5f);
    EXPECT_EQ(StoreUtils::GetFormattedPrice(game, Article(BuyableInfo{.currencyCost = {{Soft(), 1500}}})),
              "1,500")
        << "grouped as every amount of the language";
    EXPECT_EQ(StoreUtils::GetFormattedPrice(game, *inGame), "750")
        << "what the wallet pays, after the discount";
    // An article without any cost reads as free even though its isFree flag is false.
    EXPECT_EQ(StoreUtils::GetFormattedPrice(game, Article(BuyableInfo{.isFree = false})), "FREE");
    const std::string sku = PackIn(StoreCurrency::Iap)->BuyInfo().productSku;
    billing.prices[sku] = "$4.99";
    // A product the store does not know reads "Free", spelled differently from the "FREE" of an
    // article without a cost.
    EXPECT_EQ(StoreUtils::GetFormattedPriceForIAP(game, "no.such.product"), "Free");
    EXPECT_EQ(StoreUtils::GetFormattedPriceForIAP(game, sku),
              game.store->GetPrice(*game.store->FindIapId(sku)));

    // StageCurrency adds to the balance, so staging 200 minus the present amount leaves exactly
    // 200. The discounted article costs 750, hence the 550 missing in the text below.
    StageCurrency(Profile(), Soft(), 200 - Profile().SoftCurrency());
    EXPECT_EQ(StoreUtils::GetCurrencyDiff(game, *inGame),
              "<color=#FF9900>550</color> <sprite name=" +
                  game.configDatabase->SoftCurrencyData()->fontSpritesKey + ">");
}

TEST_F(StoreUtilsTest, AGaragePurchasePaidThroughBillingLeavesTheServerToItsReceipt) {
    struct Case {
        StoreCurrency currency;
        GaragePurchaseResult result;
        size_t told;
    };
    for (const auto [currency, result, told] :
         {Case{StoreCurrency::InGameCurrency, GaragePurchaseResult::Bought, 1},
          Case{StoreCurrency::Iap, GaragePurchaseResult::BoughtByBilling, 0}}) {
        SCOPED_TRACE(EnumName(currency));
        const auto pack = PackIn(currency);
        // Adds what the pack costs, so the purchase cannot stop on a shortfall. A pack without a
        // currency cost leaves the wallet alone.
        for (const auto& [id, price] : pack->BuyInfo().currencyCost) StageCurrency(Profile(), id, price);
        // Requests are not cleared between the two cases, so each counts only those sent after
        // this point.
        const size_t sent = client->requests.size();
        std::optional<GaragePurchaseResult> ended;
        // The coroutine takes all it needs as parameters and captures nothing: the lambda is a
        // temporary that is gone after this statement, and captures would be gone with it when the
        // flow resumes on a later frame. The references point to objects that outlive the run
        // below.
        [](GameContext& game, UIContext& ui, GaragePurchase purchase,
           std::optional<GaragePurchaseResult>& ended) -> Task<> {
            ended = co_await GaragePurchaseFlow::Buy(game, ui, std::move(purchase));
        }(game, uiContext, {.buyable = pack}, ended);
        Run(1.0);
        // An empty optional equals no result, so a flow that has not finished within the second
        // fails here too.
        EXPECT_EQ(ended, result);
        EXPECT_EQ(client->requests.size() - sent, told);
    }
}

TEST_F(StoreUtilsTest, WhatTheBackendRefusesIsToldOnceAsAFailedPurchase) {
    // Keeps the subscription alive for the whole test; dropping it would end the messages.
    const Subscription told = StoreUtils::TellRefusedActions(game, uiContext);
    client->failing.insert("metagame.shopHandler.purchaseNonIAP");
    const auto pack = PackIn(StoreCurrency::InGameCurrency);
    // Twice the price, so both purchases below can be paid and both reach the server to be
    // refused.
    for (const auto& [id, price] : pack->BuyInfo().currencyCost) StageCurrency(Profile(), id, 2 * price);
    // Done is true although the server will refuse: the action is applied to the profile at once,
    // and the refusal arrives later through the subscription.
    EXPECT_TRUE(game.Actions().BuyPack(pack->id).Done());
    EXPECT_TRUE(game.Actions().BuyPack(pack->id).Done());
    Step();
    EXPECT_EQ(client->Count("metagame.shopHandler.purchaseNonIAP"), 2u);
    EXPECT_EQ(std::ranges::count(ui.Texts(), LocalizedText("store.purchase_fail_message")), 1);
}

TEST_F(StoreUtilsTest, ARefusalOfWhatIsNoPurchaseSaysWhatFailed) {
    // Made once, before the loop signs in new profiles, so it must also hear refusals of actions
    // that belong to a later profile.
    const Subscription told = StoreUtils::TellRefusedActions(game, uiContext);
    const auto& prize = *game.configDatabase->TrophyRoadRewards()[size_t{0}];
    struct Row {
        std::string route;
        std::function<void(PlayerActions&)> act;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"metagame.trophyroadHandler.collectReward",
         [&](PlayerActions& actions) { EXPECT_TRUE(actions.CollectTrophyRoadReward(prize.id).Done()); },
         "store.reward_refused_message"},
        {"metagame.ftueHandler.completeStep",
         [](PlayerActions& actions) { actions.CompleteTutorialStep("SocialMediaStep"); },
         "store.step_refused_message"},
        {"metagame.playerHandler.equipCar",
         [&](PlayerActions& actions) { EXPECT_TRUE(actions.EquipCar(Profile().activeCarId).Done()); },
         "store.change_refused_message"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.route);
        SignIn(MakeProfile());  // the actions of each profile tell once
        // Makes the prize collectable: it is taken off the collected list and the player gets the
        // trophies it asks for. Otherwise the action would fail locally and no request would be
        // sent.
        Stage(Profile(), [&](PlayerLedger player) {
            std::erase(player.record.collectedTrophyRoadRewards, prize.id);
            player.ApplyReward(EloReward{prize.config->trophies, player.record.activeCarId});
        });
        client->failing.insert(row.route);
        row.act(game.Actions());
        Step();
        EXPECT_EQ(client->Count(row.route), 1u);
        EXPECT_EQ(std::ranges::count(ui.Texts(), LocalizedText(row.message)), 1);
        EXPECT_EQ(std::ranges::count(ui.Texts(), LocalizedText("store.purchase_fail_message")), 0);
        uiContext.popUpManager->ClearStack();
        Step();
    }
}

}  // namespace
}  // namespace velkor
