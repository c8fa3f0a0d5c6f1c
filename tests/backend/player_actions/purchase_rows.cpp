/*
 * Builds the test rows for refills, daily deals, offers and orders paid through billing. A row is
 * a name, a step that sets up the stored record, and a step that acts on the copy brought by the
 * sign-in between the two. The steps run long after the row is built, so they capture what they
 * need by value. Once a row has acted, the game's copy is compared with the stored record; the
 * checks here add what that comparison can't show, such as a refusal.
 */
#include "metagame/economy/progress_rules.h"
#include "metagame/economy/purchase_rules.h"
#include "tests/backend/player_actions/player_actions_test_base.h"

namespace velkor {

// With the `hard` balance at zero, only the step's reward can cover the refill. `stepFirst` picks
// what pays the step: the explicit call before the refill, or `Refuel` itself, after which the
// later `PayTutorialStep` must be refused.
PlayerActionsTest::Action PlayerActionsTest::TutorialRefill(std::string name, bool stepFirst) {
    const std::string step(ProgressRules::OutOfFuelStep);
    return {std::move(name),
            [step](PlayerActionsTest& test) {
                test.EmptyTank();
                test.Change([&](PlayerLedger player) {
                    // An earlier row may have finished this step, and a finished step is not paid
                    // again.
                    std::erase(player.record.ftue.completedSteps, step);
                    player.record.wallet.currencies[test.hard] = 0;
                });
            },
            [step, stepFirst](PlayerActionsTest& test, PlayerActions& actions) {
                const auto rewards = ProgressRules::TutorialStepRewards(test.Server().TutorialSteps(), step);
                ASSERT_TRUE(rewards && !rewards->empty());
                if (stepFirst) {
                    Expect(actions.PayTutorialStep(step));
                    EXPECT_FALSE(actions.PayTutorialStep(step).Done()) << "set up again";
                }
                Expect(actions.Refuel(test.car));
                EXPECT_FALSE(actions.PayTutorialStep(step).Done()) << "paid once";
                actions.CompleteTutorialStep(step);
                EXPECT_FALSE(actions.Profile().ActiveCar()->NeedsRefuelling());
            }};
}

PlayerActionsTest::Action PlayerActionsTest::DailyDeal(std::string name, bool free) {
    return {std::move(name),
            [free](PlayerActionsTest& test) {
                const auto& pool = test.catalogue.GetBackendConfig().dailyDeals.pool;
                // The projection turns each option into whether its price is empty, so `free`
                // stops at the first option without a price, and otherwise at the first with one.
                const auto option = std::ranges::find(
                    pool, free, [](const BackendConfig::DealOption& deal) { return deal.price.empty(); });
                ASSERT_NE(option, pool.end());
                test.Change([&](PlayerLedger player) {
                    player.record.dailyDeals.deals = {
                        {option->price, option->reward, option->amount, option->id}};
                });
            },
            [](PlayerActionsTest&, PlayerActions& actions) {
                // A copy, since the purchase changes the profile's own deal: with 3 available
                // here, the profile must show 2 afterwards.
                const DailyDeals::DailyDeal deal = actions.Profile().dailyDeals.deals.at(0);
                const std::optional<GenericCurrency> price = PurchaseRules::DailyDealPrice(deal);
                const UserWallet& wallet = actions.Profile().userWallet;
                const int before = price ? wallet.GetCurrencyAmount(price->id) : 0;
                Expect(actions.BuyDailyDeal(deal));
                if (price) EXPECT_EQ(wallet.GetCurrencyAmount(price->id), before - price->amount);
                EXPECT_EQ(actions.Profile().dailyDeals.deals.at(0).availableAmount, deal.availableAmount - 1);
            }};
}

PlayerActionsTest::Action PlayerActionsTest::BoughtOffer(std::string name, size_t scheduled,
                                                         UniqueId currency, int price,
                                                         std::shared_ptr<const OfferData> lapsed,
                                                         std::optional<int> secondsLeft) {
    const auto offer = catalogue.Offers().Get(catalogue.GetBackendConfig().offers.at(scheduled).offer);
    return {std::move(name),
            [offer, currency, price, lapsed, secondsLeft](PlayerActionsTest& test) {
                OfferConfig config = *offer->config;
                // Assigning the whole `buyInfo` also drops the product that billing would sell,
                // leaving this currency as the only price.
                config.buyInfo = {.currencyCost = {{currency, price}}};
                test.Reprice(offer, config);
                test.Change([&](PlayerLedger player) {
                    // For a duration of 3600 s the offer was given 3601 s ago: over for one
                    // second, yet still in the record.
                    if (lapsed)
                        GiveOffer(player, *lapsed, test.now.AddSeconds(-lapsed->config->duration - 1),
                                  lapsed->config->rewards);
                    // For a duration of 3600 s and `secondsLeft` of 1, the offer was given 3599 s
                    // ago.
                    const DateTime given =
                        secondsLeft ? test.now.AddSeconds(*secondsLeft - config.duration) : test.now;
                    GiveOffer(player, *offer, given, config.rewards);
                });
            },
            [offer](PlayerActionsTest& test, PlayerActions& actions) {
                const auto timesKept = [&] {
                    return std::ranges::count(test.Stored(test.PublicId()).boughtOffers, offer->id);
                };
                // Two rows of one test may buy the same offer, so the check is for one more than
                // before, not for exactly one.
                const auto keptBefore = timesKept();
                Expect(actions.Buy(*offer));
                EXPECT_EQ(std::ranges::count(actions.Profile().Offers(), offer->id, &PlayerOffer::offerId), 0)
                    << "a bought offer leaves";
                test.Settle();
                EXPECT_EQ(timesKept(), keptBefore + 1) << "the backend keeps it as bought";
            }};
}

// `article` is asked again at each claim, with the profile of the copy that claims, because a
// reconnect replaces that copy and some articles, such as the piggy bank's, are read from the
// profile.
PlayerActionsTest::Action PlayerActionsTest::Billed(
    std::string name, std::optional<Kind> kind, std::string sku,
    std::function<std::shared_ptr<const IBuyable>(const PrivateProfile&)> article,
    std::function<void(PlayerActionsTest&)> before, Reconnect reconnect) {
    return {std::move(name), std::move(before),
            [kind, sku, article, reconnect](PlayerActionsTest& test, PlayerActions& actions) {
                Providers& providers = *test.providers;
                if (kind) EXPECT_FALSE(test.Await(providers.store.SetPurchaseContext(*kind, sku)));
                test.Pass();
                // The order's time is when the backend first heard of it. Counting from the row's
                // start, the order is granted at 5 s and, without a reconnect, claimed at 10 s: 5
                // s is expected. With `AnswerLostAnotherFirst`, the other order is granted at 15 s
                // and the first reported again at 20 s: 15 s is expected.
                DateTime lastGranted = test.now;
                const std::string orderId = UniqueId::Generate().ToString();
                const bool answerLost =
                    reconnect == Reconnect::AnswerLost || reconnect == Reconnect::AnswerLostAnotherFirst;
                if (answerLost) {
                    // Calling the route directly grants the order on the backend while `actions`
                    // learns nothing of it, just as if the answer were lost.
                    EXPECT_EQ(test.Call("shopHandler.reportBillingPurchase",
                                        Json::Object({{"PlayerId", test.PublicId().ToString()},
                                                      {"ProductSku", sku},
                                                      {"OrderId", orderId}}))
                                  .Code(),
                              "ok");
                } else {
                    EXPECT_EQ(test.Await(actions.ReportBilled(test.PublicId(), sku, orderId)),
                              BilledReport::Taken);
                }
                test.Pass();
                std::shared_ptr<PlayerActions> claims = actions.shared_from_this();
                if (reconnect != Reconnect::None) {
                    // `SignIn` also replaces `test.local`, so the comparison after the row reads
                    // this new copy. Claims have to go through `claims` from here on, not
                    // `actions`.
                    claims = test.SignIn();
                    claims->HoldOrdersOf(actions);
                    test.Pass();
                }
                if (reconnect == Reconnect::AnswerLostAnotherFirst) {
                    lastGranted = test.now;
                    const std::string another = UniqueId::Generate().ToString();
                    EXPECT_EQ(test.Await(claims->ReportBilled(test.PublicId(), sku, another)),
                              BilledReport::Taken);
                    Expect(claims->TakeBilled(*article(claims->Profile())));
                    test.Pass();
                }
                // The same `orderId` as before: the backend must answer `Taken` again without
                // granting a second time, which would show as a difference between the records.
                if (answerLost)
                    EXPECT_EQ(test.Await(claims->ReportBilled(test.PublicId(), sku, orderId)),
                              BilledReport::Taken);
                Expect(claims->TakeBilled(*article(claims->Profile())));
                EXPECT_EQ(claims->Profile().lastOrderCreatedAt, lastGranted)
                    << "the backend's time of the order";
            }};
}

}  // namespace velkor
