/*
 * Checks when the processing pop-up of a purchase opens and closes. Two tests make an in-app
 * purchase with the outcome of `BillingStandIn` set beforehand, and then disturb it: one has the
 * store replaced, the other puts a second pop-up on top. The third pays with in-game currency and
 * expects no pop-up at all.
 */
#include "tests/app/app_test_base.h"

namespace velkor {
namespace {

TEST_F(AppTest, APurchaseThatTheReplacedStoreWaitedForFailsAndClosesItsPopup) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    const auto& packs = client->Game().configDatabase->Packs();
    const auto pack = *std::ranges::find_if(packs, [](const auto& one) { return one->BuyInfo().IsIap(); });
    // Holding the old store keeps it alive past its replacement, and gives the wait below
    // something to compare with.
    const std::shared_ptr<Store> replaced = client->Game().store;
    ASSERT_TRUE(RunUntil([&] { return replaced->CanMakePayments(); }));
    // Without an answer from billing the purchase stays open, so it is the loss of the store that
    // ends it.
    Service<BillingStandIn>().outcome = BillingStandIn::Outcome::StaySilent;
    const Task<OrderResult> purchase = replaced->Buy(pack, StoreCurrency::Iap);
    Step();
    ASSERT_TRUE(dynamic_cast<ProcessingPopUpController*>(client->UI().popUpManager->Peek().get()));
    ASSERT_FALSE(purchase.IsDone());

    clients.back()->Drop();
    ASSERT_TRUE(RunUntil([&] { return client->Game().store != replaced; }));
    ASSERT_TRUE(purchase.IsDone());
    EXPECT_NE(purchase.Result().error, OrderError::None);
    EXPECT_FALSE(client->UI().popUpManager->IsShowing());
}

TEST_F(AppTest, AFinishedPurchaseClosesItsOwnProcessingPopupAndNotTheOneOverIt) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    const auto& packs = client->Game().configDatabase->Packs();
    const auto pack = *std::ranges::find_if(packs, [](const auto& one) { return one->BuyInfo().IsIap(); });
    Store& store = *client->Game().store;
    ASSERT_TRUE(RunUntil([&] { return store.CanMakePayments(); }));
    Service<BillingStandIn>().outcome = BillingStandIn::Outcome::Fail;
    const Task<OrderResult> purchase = store.Buy(pack, StoreCurrency::Iap);
    PopUpManager& popUps = *client->UI().popUpManager;
    // Taken without a step after the purchase: the pop-up has to be on top already when Buy
    // returns.
    const auto processing = popUps.Peek();
    ASSERT_TRUE(dynamic_cast<ProcessingPopUpController*>(processing.get()));
    const auto over = client->Game().factory->CreateInfoPopUp({"title", "message"});
    popUps.ShowPopUp(over);

    ASSERT_TRUE(RunUntil([&] { return purchase.IsDone(); }));
    EXPECT_EQ(popUps.Peek(), over);
    // The other pop-up is on top, so Peek cannot show whether this one has gone; it has to be
    // asked for by itself.
    EXPECT_FALSE(popUps.IsShowing(*processing));
}

TEST_F(AppTest, APurchaseWithCoinsShowsNoProcessingPopup) {
    Launch();
    ASSERT_TRUE(ReachesHome());
    Store& store = *client->Game().store;
    const auto& packs = client->Game().configDatabase->Packs();
    const auto pack = std::ranges::find_if(packs, [&](const auto& one) {
        return !one->BuyInfo().IsIap() &&
               store.CanBuy(*one, StoreCurrency::InGameCurrency) == OrderError::None;
    });
    ASSERT_NE(pack, packs.end());
    // Counts openings instead of looking once at the end, when a pop-up that had opened and closed
    // again would go unnoticed.
    int popUps = 0;
    const Subscription counting =
        client->UI().popUpManager->EventPopUpShow.Subscribe([&](auto&) { ++popUps; });

    const Task<OrderResult> purchase = store.Buy(*pack, StoreCurrency::InGameCurrency);
    ASSERT_TRUE(RunUntil([&] { return purchase.IsDone(); }));
    EXPECT_EQ(purchase.Result().error, OrderError::None);
    EXPECT_EQ(popUps, 0);
}

}  // namespace
}  // namespace velkor
