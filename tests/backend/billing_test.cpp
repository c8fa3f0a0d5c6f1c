/*
 * Reports purchases over the link as the game does, and checks what they did to the stored wallet
 * and piggy bank. Balances are read from the store before and after each report, never from the
 * reply, so a grant that was answered but not kept would fail. Where a test needs a bank in a
 * certain state, it edits the live player's record and calls `Changed` before it reports.
 */
#include "backend/player/live_player.h"
#include "data/config_database.h"
#include "data/economy/user_wallet.h"
#include "metagame/profile/private_profile.h"
#include "tests/backend/backend_test_base.h"

namespace velkor {
namespace {

struct BillingTest : NewPlayerTest {
    // Without a player, the purchase is reported for the one who is signed in.
    CallResult Report(const std::string& sku, const std::string& orderId,
                      std::optional<UniqueId> player = {}) {
        return link.Call("metagame.shopHandler.reportBillingPurchase",
                         Json::Object({{"PlayerId", player.value_or(PublicId()).ToString()},
                                       {"ProductSku", sku},
                                       {"OrderId", orderId}}));
    }
    CallResult SetContext(const std::string& kind, const std::string& sku) {
        return link.Call("metagame.shopHandler.setPurchaseContext",
                         Json::Object({{"purchaseContext", kind}, {"productSku", sku}}));
    }
    // Looks up the stored record anew on each call, so a value kept from before a purchase stays
    // as it was.
    int Balance(UniqueId currency) {
        return UserWallet::AmountIn(Stored(PublicId()).profile.wallet.currencies, currency);
    }

    // Must stay above `soft` and `hard`: members are initialised in the order of their
    // declaration, and both read the catalogue.
    const ConfigDatabase& catalogue = *ConfigDatabase::BuiltIn();
    const UniqueId soft = catalogue.SoftCurrencyData()->id;
    const UniqueId hard = catalogue.HardCurrencyData()->id;
};

TEST_F(BillingTest, APurchaseIsGrantedOnceForEachOrderAndARepeatedOrderGrantsNothing) {
    const int before = Balance(hard);
    EXPECT_EQ(Report("velkor.gems_1", "order-a").Code(), "ok");
    // The pack's size is measured from the first purchase and not looked up, so the checks below
    // hold whatever the pack grants. It must be above zero, or a repeated order that paid again
    // would go unseen.
    const int one = Balance(hard) - before;
    EXPECT_GT(one, 0);
    EXPECT_TRUE(Stored(PublicId()).profile.lastOrderCreatedAt);

    // The billing service may tell of one order twice.
    EXPECT_EQ(Report("velkor.gems_1", "order-a").Code(), "ok");
    EXPECT_EQ(Balance(hard), before + one);
    EXPECT_EQ(Report("velkor.gems_1", "order-b").Code(), "ok");
    // Three reports but two orders, so twice the pack.
    EXPECT_EQ(Balance(hard), before + 2 * one);

    // Nothing is taken for another player, or for a product that nobody sells.
    const std::string stored = StoredText(PublicId());
    // Each refusal has an order id of its own, since a repeated order is answered "ok" and would
    // hide the reason: 403 for another player's id, 409 for an unknown product, 400 for an empty
    // one.
    EXPECT_EQ(Report("velkor.gems_1", "order-c", UniqueId::Generate()).Code(), "403");
    EXPECT_EQ(Report("velkor.nothing", "order-d").Code(), "409");
    EXPECT_EQ(Report("", "order-e").Code(), "400");
    EXPECT_EQ(StoredText(PublicId()), stored);
}

TEST_F(BillingTest, AServerThatDoesNotTrustTheStandInGrantsNothingOnAPlayersWord) {
    backend.reset();
    backend.emplace(InProcessBackend::Settings{.dataFolder = folder.Path(), .trustBillingStandIn = false});
    // The fixture's connection ended with the first backend, so the player signs in again with the
    // token from the first reply.
    LinkCaller again = Connect();
    again.Authenticate(Token());
    const std::string stored = StoredText(PublicId());
    const CallResult report = again.Call(
        "metagame.shopHandler.reportBillingPurchase",
        Json::Object(
            {{"PlayerId", PublicId().ToString()}, {"ProductSku", "velkor.gems_1"}, {"OrderId", "order-a"}}));
    // The same report is answered "ok" in the test above, so only the setting can make the
    // difference.
    EXPECT_EQ(report.Code(), "403");
    EXPECT_EQ(StoredText(PublicId()), stored);
}

TEST_F(BillingTest, WhatIsBoughtIsWhatTheProductIsForThePlayerWhicheverContextWasSet) {
    const PiggyBankConfig& piggy = catalogue.GetPiggyBankData().piggyBankConfigs;
    const auto player = Server().FindPlayer(PublicId());
    PiggyBank filling(player->record.profile.piggyBank);
    filling.AddPoints(piggy.data[0].maxPoints, piggy);
    Server().Changed(*player);
    // Worked out before the purchase, since buying empties the bank and moves it on to the next
    // tier.
    const auto paid = filling.GetRewards(piggy);
    // Taken after the bank is filled and before the report, so that the differences below are the
    // purchase alone.
    const int softBefore = Balance(soft), hardBefore = Balance(hard);

    // The game claims its order by what the product is for the player, as the record tells, and so does the
    // backend: a context set for another product, of another kind, changes nothing.
    ASSERT_EQ(SetContext("Offer", "velkor.gems_1").Code(), "ok");
    EXPECT_EQ(Report(piggy.data[0].sku, "order-b").Code(), "ok");
    EXPECT_EQ(Balance(soft), softBefore + paid.soft);
    EXPECT_EQ(Balance(hard), hardBefore + paid.hard);
    const auto bank = Stored(PublicId()).profile.piggyBank.value();
    EXPECT_EQ(bank.tier, 1);
    EXPECT_EQ(bank.fillPoints, 0);

    // The tier is bought: the same sku again is no tier that is for sale, and no pack.
    EXPECT_EQ(Report(piggy.data[0].sku, "order-c").Code(), "409");
}

TEST_F(BillingTest, ABankThatHasNotOpenedIsNotSoldAndItsOrderWaitsUntilItHas) {
    const PiggyBankConfig& piggy = catalogue.GetPiggyBankData().piggyBankConfigs;
    const auto& tier = piggy.data[0];
    const auto player = Server().FindPlayer(PublicId());
    // Sets the bank outright to the first tier with the given fill, whatever was there before, so
    // that it can be called again for the second half of the test.
    const auto fillTo = [&](int fill) {
        player->record.profile.piggyBank = PiggyBank::PiggyBankInfo{.fillPoints = fill, .tier = 0};
        Server().Changed(*player);
        Step();
    };
    // Above zero, so that one point less is still a fill that a bank can have.
    ASSERT_GT(tier.minPointsToOpen, 0);
    fillTo(tier.minPointsToOpen - 1);
    ASSERT_EQ(SetContext("PiggyBank", tier.sku).Code(), "ok");
    // Taken after the context is set, so that a refusal which cleared the context would show as a
    // change.
    const std::string unopened = StoredText(PublicId());
    EXPECT_EQ(Report(tier.sku, "order-a").Code(), "409");
    EXPECT_EQ(StoredText(PublicId()), unopened) << "nothing paid, the bank and the context as they were";

    // The refused order was not spent: once the bank opens, the same order buys it.
    fillTo(tier.minPointsToOpen);
    const int softBefore = Balance(soft), hardBefore = Balance(hard);
    const auto paid = PiggyBank(player->record.profile.piggyBank).GetRewards(piggy);
    // A repeated order is also answered "ok" but pays nothing, so the balances below prove the
    // sale only if the bank holds something.
    ASSERT_GT(paid.soft + paid.hard, 0);
    EXPECT_EQ(Report(tier.sku, "order-a").Code(), "ok");
    EXPECT_EQ(Balance(soft), softBefore + paid.soft);
    EXPECT_EQ(Balance(hard), hardBefore + paid.hard);
    EXPECT_EQ(Stored(PublicId()).profile.piggyBank.value().tier, 1);
}

}  // namespace
}  // namespace velkor
