#include "store/store.h"

#include <set>

#include "data/economy/user_wallet.h"
#include "data/store/order_collection.h"
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "foundation/info/player_identity.h"
#include "foundation/module_data.h"
#include "platform/billing/billing_stand_in.h"
#include "store/ads/ads_manager.h"
#include "store/iap/iap_impl.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using Outcome = BillingStandIn::Outcome;

// The id is generated per object but copied with it, so a copy is the same product to code that
// compares ids and a different one to code that compares addresses.
struct Article : IBuyable {
    explicit Article(BuyableInfo price) : info(std::move(price)) {}

    UniqueId GetUniqueId() const override { return id; }
    std::vector<Reward> Rewards() const override { return {}; }
    const BuyableInfo& BuyInfo() const override { return info; }

    UniqueId id = UniqueId::Generate();
    BuyableInfo info;
};

/// Pays in the currency with the empty id, which is also what skipping a delivery costs.
struct Buyer : IBuyer {
    UniqueId Id() const override { return {}; }
    const IWallet& Wallet() const override { return wallet; }
    OrderCollection& Orders() override { return orders; }
    // Agrees to everything, so the refusals in these tests come from the store and not from the
    // buyer.
    bool CanBuy(const IBuyable&, std::string&) const override { return true; }
    bool Pay(Order& order, std::string&) override {
        wallet.DebitCurrency(*order.buyable);
        return true;
    }
    // Counts by object address, so a copy of an article has a count of its own.
    void Buy(Order& order) override { ++received[order.buyable.get()]; }
    int GetSkipDeliveryCost(TimeSpan remaining) const override {
        // Each started minute costs one coin: 294.9 seconds are 4.915 minutes and cost 5.
        return static_cast<int>(std::ceil(remaining.TotalMinutes()));
    }
    bool PayToSkip(int cost) override { return wallet.DebitCurrency(UniqueId::Empty, cost); }
    bool HasVip() const override { return vip; }
    float VipSpeedMultiplier() const override { return 2; }
    int MinTimeToClaim() const override { return 0; }
    int StateHash() const override { return 0; }
    int Coins() const { return wallet.GetCurrencyAmount(UniqueId::Empty); }

    UserWallet wallet{nullptr, {{UniqueId::Empty, 1000}}};
    OrderCollection orders;
    std::map<const IBuyable*, int> received;
    bool vip = false;
};

struct StoreTest : WorldTest {
    // Also serves as a reconnect: the old store is shut down before a new one starts with a new
    // buyer, who has 1000 coins, no orders and nothing received. The gems article outlives the
    // change, so its count can be read from each buyer.
    void Connect() {
        if (store) store->OnDestroy();
        auto product = std::make_shared<IapId>();
        product->defaultId = "gems";
        buyer = std::make_shared<Buyer>();
        store = std::make_shared<Store>(buyer, Iap::TextPairs(), Store::IapIds{product});
    }

    OrderError Buy(Store::Buyable article) {
        // Unknown leaves the currency to the article: one with a product SKU goes through billing,
        // and one with a price in coins through the wallet.
        return Await(store->Buy(article, StoreCurrency::Unknown)).error;
    }

    static std::shared_ptr<Article> Costing(int coins, std::optional<int> deliverySeconds = {}) {
        return std::make_shared<Article>(BuyableInfo{{{UniqueId::Empty, coins}}, "", deliverySeconds});
    }

    BillingStandIn& billing = Service<BillingStandIn>();
    std::shared_ptr<Article> gems = std::make_shared<Article>(BuyableInfo{.productSku = "gems"});
    std::shared_ptr<Buyer> buyer;
    std::shared_ptr<Store> store;
    // Declared last so that it is destroyed first, before the store it uses. Frames can also run
    // before Connect, when the store is still null.
    Subscription frame = world.On(Phase::LateUpdate).Subscribe([this] {
        if (store) store->UpdateOrders();
    });
};

TEST_F(StoreTest, AnInGamePurchaseIsSettledAtOnce) {
    Connect();
    const auto pack = Costing(600);
    // Result is read without a step in between, so the order must be complete when Buy returns.
    EXPECT_EQ(store->Buy(pack, StoreCurrency::Unknown).Result().order->State(), OrderState::Claimed);
    EXPECT_EQ(Buy(pack), OrderError::NotEnoughCurrency);
    // The copy shares the pack's id but is another object, and the answer is ClaimablePending
    // although the price of 600 also exceeds the 400 coins left.
    EXPECT_EQ(Buy(std::make_shared<Article>(*pack)), OrderError::ClaimablePending);
    EXPECT_EQ(Buy(std::make_shared<Article>(BuyableInfo{})), OrderError::CurrencyNotAvailable);
    // Without a price, setting isFree even to false lets the article through at no cost; left
    // unset, as in the line above, it is refused.
    EXPECT_EQ(Buy(std::make_shared<Article>(BuyableInfo{.isFree = false})), OrderError::None);
    EXPECT_EQ(buyer->Coins(), 400);
    EXPECT_EQ(buyer->received[pack.get()], 1);
    // Claimed orders stay in the collection until the next frame clears them.
    Step();
    EXPECT_EQ(buyer->orders.Count(), 0u);
}

TEST_F(StoreTest, ASlowDeliveryWaitsForItsClaimOrIsSkippedAtAPrice) {
    // Ties the wall clock to the world's time, so that Run also moves the delivery deadlines.
    Service<WallClock>().SetSource([] { return DateTime(2026, 1, 1).AddSeconds(Time::RealNow()); });
    Connect();
    // Doubles the delivery speed, so 10 seconds become 5 and 600 become 300. That puts the first
    // deadline between the 4.9 and 5.1 seconds reached below.
    buyer->vip = true;
    const auto soon = store->Buy(Costing(0, 10), StoreCurrency::Unknown).Result().order;
    const auto late = store->Buy(Costing(0, 600), StoreCurrency::Unknown).Result().order;
    Run(4.9);
    EXPECT_EQ(soon->State(), OrderState::PendingDelivery);
    Run(0.2);
    EXPECT_EQ(soon->State(), OrderState::Delivered);
    // A delivered order still gives nothing until it is claimed.
    EXPECT_TRUE(buyer->received.empty());

    EXPECT_TRUE(store->ClaimOrder(*soon));
    // Claiming early pays to skip the rest: 300 - 5.1 leaves 294.9 seconds, which costs 5 coins
    // and leaves 995. A second claim is refused and costs nothing.
    EXPECT_TRUE(store->ClaimOrder(*late));
    EXPECT_FALSE(store->ClaimOrder(*late));
    EXPECT_EQ(buyer->Coins(), 995);
    EXPECT_EQ(buyer->received.size(), 2u);
}

TEST_F(StoreTest, BillingOutcomesReachTheBuyerAlsoAfterARetriedStartAndAReconnect) {
    const std::string key = std::exchange(ModuleData::Load<IapData>().androidPublicKey, "");
    // The constructor throws before the store is assigned, so the next Connect finds no old store
    // to shut down and can start billing afresh.
    EXPECT_THROW(Connect(), std::runtime_error);
    ModuleData::Load<IapData>().androidPublicKey = key;
    Connect();
    // Billing needs a frame to start, so a purchase before the first step is refused.
    EXPECT_EQ(Buy(gems), OrderError::CurrencyNotAvailable);
    Step();
    Connect();

    int reports = 0;
    const Subscription counting = Iap::Impl().PurchaseEvent.Subscribe([&](const auto&) { ++reports; });
    // Both successes count, which shows that the same product can be bought again once the earlier
    // purchase is settled.
    for (const auto [outcome, error] : {std::pair{Outcome::Cancel, OrderError::Canceled},
                                        {Outcome::Fail, OrderError::CurrencyNotAvailable},
                                        {Outcome::Succeed, OrderError::None},
                                        {Outcome::Succeed, OrderError::None}}) {
        billing.outcome = outcome;
        EXPECT_EQ(Buy(gems), error);
    }
    // One report per purchase, failures included; the refusal before billing started came before
    // this subscription.
    EXPECT_EQ(reports, 4);
    EXPECT_EQ(buyer->received[gems.get()], 2);
    EXPECT_TRUE(Iap::Impl().IsPayingUser());
    EXPECT_EQ(store->GetPrice(*store->FindIapId("gems")), "$0.99");
}

TEST_F(StoreTest, APurchaseSucceedsOnlyOnceTheSellerHasTakenIt) {
    Connect();
    Step();  // billing has started
    Kelvo::PlayerProfile::SetPlayerId("3a18fc77-7728-4192-a233-50a7d168a480");
    std::vector<BillingStandIn::Receipt> told;
    bool taken = false;
    // Stands in for the seller, whose answer arrives as a task. The flag is read at each call, so
    // changing it decides the next purchase.
    billing.reporter = [&](BillingStandIn::Receipt receipt) {
        told.push_back(receipt);
        return Completed(bool(taken));
    };
    // The platform's charge succeeds here, but the seller has not taken the receipt, so the buyer
    // gets nothing.
    EXPECT_EQ(Buy(gems), OrderError::CurrencyNotAvailable);
    taken = true;
    EXPECT_EQ(Buy(gems), OrderError::None);
    EXPECT_EQ(buyer->received[gems.get()], 1);

    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].playerId, Kelvo::PlayerProfile::PlayerId());
    EXPECT_EQ(told[1].productId, "gems");
    // Order ids stay unique across launches, when a counter would start again.
    EXPECT_NE(told[0].orderId, told[1].orderId);
    EXPECT_GT(told[1].orderId.size(), 12u);
}

TEST_F(StoreTest, AMalformedRecordPaysNothingAndLeaksNoToken) {
    Connect();
    Step();
    // Keeps billing from answering by itself, so that the records sent below are the only answers.
    billing.outcome = Outcome::StaySilent;
    const Task<OrderResult> purchase = store->Buy(gems, StoreCurrency::Iap);
    // In turn: nothing at all, too few fields, a fourth field that is not a boolean, and an
    // unknown status. Each is ignored and leaves the purchase open.
    for (const char* record :
         {"", "gems;7;secret", "gems;7;secret;maybe;0;SUCCESS", "gems;7;secret;false;0;PERHAPS"}) {
        billing.Send("onPurchaseFinished", record);
    }
    Step(3);
    EXPECT_FALSE(purchase.IsDone());

    // The parser is lenient about form: it accepts spaces around a value, any letter case, a
    // negative number and additional fields at the end.
    billing.Send("onPurchaseFinished", "gems;7;secret; FALSE ;-1500;success;extra");
    EXPECT_EQ(Await(purchase).error, OrderError::None);
    EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(StoreTest, APurchaseThatBillingNeverAnswersIsGivenUpAndItsLateAnswerPaysNothing) {
    Service<WallClock>().SetSource([] { return DateTime(2026, 1, 1).AddSeconds(Time::RealNow()); });
    Connect();
    Step();
    // Taken from the settings, so the test follows a change of the limit, provided that it stays
    // above one second.
    const double wait = ModuleData::Load<IapData>().purchaseAnswerSeconds;
    billing.outcome = Outcome::StaySilent;
    const Task<OrderResult> purchase = store->Buy(gems, StoreCurrency::Iap);
    // The two runs end one second before and one second after the limit, which pins the moment of
    // giving up between them.
    Run(wait - 1.0);
    ASSERT_FALSE(purchase.IsDone());
    Run(2.0);
    ASSERT_TRUE(purchase.IsDone());
    EXPECT_EQ(purchase.Result().error, OrderError::Unanswered);
    EXPECT_EQ(buyer->orders.Count(), 0u);

    // The platform charged after all: its answer finds nothing to pay, and is consumed all the same.
    int consumed = 0;
    const Subscription consuming = Iap::Impl().ConsumeEvent.Subscribe([&](const auto&) { ++consumed; });
    billing.Send("onPurchaseFinished", "gems;order-late;token;false;0;SUCCESS");
    Step(2);
    EXPECT_TRUE(buyer->received.empty());
    EXPECT_EQ(consumed, 1);

    // Nor does it pay a later purchase of the same product twice.
    billing.outcome = Outcome::Succeed;
    EXPECT_EQ(Buy(gems), OrderError::None);
    // Repeats the late answer with the same order id; the count stays at the one gem purchase just
    // made.
    billing.Send("onPurchaseFinished", "gems;order-late;token;false;0;SUCCESS");
    Step(2);
    EXPECT_EQ(buyer->received[gems.get()], 1);
}

TEST_F(StoreTest, NothingIsPaidTwiceDeliveredTwiceOrDeliveredUnpaid) {
    Connect();
    const auto pack = Costing(70);
    // Holds the ids of successful transactions, so a replayed id adds nothing. The events come
    // from Iap and not from the store, so the record continues across reconnects.
    std::set<std::string> paid;
    const Subscription bookkeeping =
        Iap::Impl().PurchaseEvent.Subscribe([&](const Iap::Transaction& transaction) {
            if (transaction.success) paid.insert(transaction.id);
        });

    // A fixed seed makes a failing run repeatable.
    Random random(11);
    size_t gemsOfEarlierBuyers = 0;
    std::vector<Task<OrderResult>> gemOrders;
    for (int turn = 0; turn < 1500; ++turn) {
        const int action = random.Range(0, 40);
        // Drawn again on every turn. Among the gem purchases, actions 0 and 4 set StaySilent.
        billing.outcome = action % 4 == 0 ? Outcome::StaySilent : Outcome::Succeed;
        if (action < 8) {
            gemOrders.push_back(store->Buy(gems, StoreCurrency::Unknown));
        } else if (action < 18) {
            store->Buy(pack, StoreCurrency::Unknown);
        } else if (action < 24 && !paid.empty()) {
            const auto id = std::next(paid.begin(), random.Range(0, static_cast<int>(paid.size())));
            billing.Send("onPurchaseFinished", "gems;" + *id + ";token;false;0;SUCCESS");
        } else if (action < 26) {
            billing.Send("onCancelProduct", "gems");
        } else if (action == 26) {
            // Connect replaces the buyer and with it the count, so the gems are added up first.
            gemsOfEarlierBuyers += buyer->received[gems.get()];
            Connect();
        } else {
            Step();
        }
        ASSERT_GE(buyer->Coins(), 0);
        // Coins gone must equal 70 for each pack received. Fourteen packs use 980 of the 1000
        // coins, so later attempts have to fail without changing either side.
        ASSERT_EQ(1000 - buyer->Coins(), 70 * buyer->received[pack.get()]);
        // An upper bound only, because a paid order may still be waiting for its delivery.
        ASSERT_LE(gemsOfEarlierBuyers + buyer->received[gems.get()], paid.size());
    }

    Step(2);
    // Orders may still be open at the end, and a result can be read only from a finished one.
    const auto succeeded = std::ranges::count_if(gemOrders, [](const auto& order) {
        return order.IsDone() && order.Result().error == OrderError::None;
    });
    // Guards against a run in which hardly anything succeeds and the equality below means little.
    EXPECT_GT(succeeded, 50);
    EXPECT_EQ(static_cast<size_t>(succeeded), gemsOfEarlierBuyers + buyer->received[gems.get()]);
    EXPECT_FALSE(log.Contains("token-"));
}

TEST_F(StoreTest, EveryThirdRaceHasAnAdThatEndsOnceWhetherOrNotItShows) {
    struct Listener : IAdsInterstitialListener {
        void OnInterstitialStarted(const std::string& location) override { story += location + " started, "; }
        void OnInterstitialClosed(const std::string&) override { story += "closed; "; }
        std::string story;
    } listener;
    // Declared after the listener, so that it is destroyed first and never holds a dead listener.
    AdsManager ads;
    ads.AddInterstitialSuscriber(listener);

    for (int race = 1; race <= 6; ++race) {
        // Passing true rules out an ad and does not count as a race; otherwise the third counted
        // call would come in race 2.
        EXPECT_FALSE(ads.ShouldShowInterstitial(true));
        // Ads run out after race 3, so the one due in race 6 cannot be shown. It still produces
        // the same start, callback and close.
        Service<AdsSdk>().hasAds = race < 4;
        if (ads.ShouldShowInterstitial(false))
            ads.ShowInterstitial("Podium", [&] { listener.story += fmt::format("race {}, ", race); });
        Step(3);
    }
    EXPECT_EQ(listener.story, "Podium started, race 3, closed; Podium started, race 6, closed; ");
}

}  // namespace
}  // namespace velkor
