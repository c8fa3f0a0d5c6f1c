/*
 * Drives the piggy-bank claim and miss-out routes through the link and checks the player the
 * server stored. Each test writes a bank into the server's live record, calls a route and reads
 * the stored player back. Refusals are checked by comparing the stored text from before and after
 * the call, so a change to any stored field would show.
 */
#include "backend/player/live_player.h"
#include "data/config_database.h"
#include "data/economy/user_wallet.h"
#include "engine/core/wall_clock.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "tests/backend/backend_test_base.h"
#include "tests/data/catalogue.h"
#include "tests/engine/core/test_date.h"

namespace velkor {
namespace {

/// A new player on the test's date, on a catalogue whose two piggy-bank tiers are claimed free, whose bank
/// the test fills through the server's own copy of them, as a race would.
struct PiggyBankRoutes : TestDate, NewPlayerTest {
    // The lambda reads `now` at each call rather than copying it, so the clock follows the test's
    // date.
    PiggyBankRoutes() : NewPlayerTest([this] { return now; }) {
        catalogue::LoadWithPiggyBankTiers({{
            {.tier = 0,
             .pointsPerTrophies = 1,
             .minPointsToOpen = 100,
             .maxPoints = 300,
             .buyTimerWhenFullInHours = 48,
             .softReward = 1000,
             .hardReward = 20},
            {.tier = 1,
             .pointsPerTrophies = 1,
             .minPointsToOpen = 100,
             .maxPoints = 200,
             .buyTimerWhenFullInHours = 48,
             .softReward = 500,
             .hardReward = 10},
        }});
    }
    // This body runs before the base destructors, so the clock is back on system time while the
    // test's date still exists.
    ~PiggyBankRoutes() override { Service<WallClock>().SetSource(SystemUtcNow); }

    // Replaces the whole bank, so a field the caller leaves out takes its default. The live record
    // is edited directly, so `Changed` has to report it, and `Step` runs before a test reads the
    // store. The server must already hold the player, as the result of `FindPlayer` is used
    // unchecked.
    void SetBank(PiggyBank::PiggyBankInfo bank) {
        const auto player = Server().FindPlayer(PublicId());
        player->record.profile.piggyBank = bank;
        Server().Changed(*player);
        Step();
    }
    // Needs a stored bank, since `value()` is called without a check: use it after `SetBank`.
    ProfileRecord::PiggyBankResponse StoredBank() { return Stored(PublicId()).profile.piggyBank.value(); }
    int Balance(UniqueId currency) {
        return UserWallet::AmountIn(Stored(PublicId()).profile.wallet.currencies, currency);
    }

    CallResult ClaimFree() { return link.Call("metagame.piggybankHandler.purchaseFreeTier"); }
    CallResult MissOut() { return link.Call("metagame.piggybankHandler.missOut"); }

    const UniqueId soft = ConfigDatabase::BuiltIn()->SoftCurrencyData()->id;
    const UniqueId hard = ConfigDatabase::BuiltIn()->HardCurrencyData()->id;
};

TEST_F(PiggyBankRoutes, AFullBankIsClaimedOnceAndTheLastTierStaysTheLast) {
    const int softBefore = Balance(soft);
    const int hardBefore = Balance(hard);
    // 300 points is the maximum of tier 0, so the whole reward of 1000 soft and 20 hard is due.
    SetBank({.fillPoints = 300, .tier = 0, .scheduledResetDate = now});
    ASSERT_EQ(ClaimFree().Code(), "ok");
    EXPECT_EQ(Balance(soft), softBefore + 1000);
    EXPECT_EQ(Balance(hard), hardBefore + 20);
    const auto bank = StoredBank();
    EXPECT_EQ(bank.tier, 1);
    EXPECT_EQ(bank.fillPoints, 0);
    EXPECT_FALSE(bank.scheduledResetDate);

    const std::string claimed = StoredText(PublicId());
    EXPECT_EQ(ClaimFree().Code(), "409") << "the emptied bank holds nothing to claim";
    EXPECT_EQ(StoredText(PublicId()), claimed);

    // Half of the last tier pays half of it, and the bank starts that tier again.
    SetBank({.fillPoints = 100, .tier = 1});
    // 100 of 200 points pays 500 * 100 / 200 = 250 soft and 10 * 100 / 200 = 5 hard. 100 is also
    // exactly the minimum to open, so that bound is inclusive.
    ASSERT_EQ(ClaimFree().Code(), "ok");
    EXPECT_EQ(Balance(soft), softBefore + 1000 + 250);
    EXPECT_EQ(Balance(hard), hardBefore + 20 + 5);
    EXPECT_EQ(StoredBank().tier, 1);
    EXPECT_EQ(StoredBank().fillPoints, 0);
}

TEST_F(PiggyBankRoutes, WhatCannotBeClaimedOrMissedIsRefusedAndChangesNothing) {
    // These two calls must come before the first `SetBank`, which gives the player a bank.
    EXPECT_EQ(ClaimFree().Code(), "409") << "a player who never raced has no bank";
    EXPECT_EQ(MissOut().Code(), "409") << "nor one to give up";

    // One point short of the 100 that open tier 0.
    SetBank({.fillPoints = 99, .tier = 0});
    const std::string shy = StoredText(PublicId());
    EXPECT_EQ(ClaimFree().Code(), "409");
    EXPECT_EQ(StoredText(PublicId()), shy);

    // The points would fill either known tier, so only the unknown tier number is left to refuse.
    SetBank({.fillPoints = 300, .tier = 7});
    const std::string unknownTier = StoredText(PublicId());
    EXPECT_EQ(ClaimFree().Code(), "409");
    EXPECT_EQ(StoredText(PublicId()), unknownTier);

    // A tier sold through billing is never given away on the game's word.
    catalogue::LoadWithPiggyBankTiers({{{.tier = 0,
                                         .minPointsToOpen = 100,
                                         .maxPoints = 300,
                                         .softReward = 1000,
                                         .hardReward = 20,
                                         .sku = "velkor.piggy_bank_1"}}});
    // Full again, so too few points cannot be the reason for the refusal.
    SetBank({.fillPoints = 300, .tier = 0});
    const std::string forSale = StoredText(PublicId());
    EXPECT_EQ(ClaimFree().Code(), "409");
    EXPECT_EQ(StoredText(PublicId()), forSale);
}

TEST_F(PiggyBankRoutes, MissingOutEmptiesTheBankOnItsTierAndLeavesTheWalletAlone) {
    const int softBefore = Balance(soft);
    // A full last tier, which a claim would have paid 500 soft for.
    SetBank({.fillPoints = 200, .tier = 1, .scheduledResetDate = now});
    ASSERT_EQ(MissOut().Code(), "ok");
    const auto bank = StoredBank();
    EXPECT_EQ(bank.tier, 1);
    EXPECT_EQ(bank.fillPoints, 0);
    EXPECT_FALSE(bank.scheduledResetDate);
    EXPECT_EQ(Balance(soft), softBefore);
    EXPECT_EQ(ClaimFree().Code(), "409") << "what was given up is not paid after all";
    EXPECT_EQ(Balance(soft), softBefore);
}

}  // namespace
}  // namespace velkor
