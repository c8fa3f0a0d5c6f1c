/*
 * Tests how the home screen gathers pop-ups from its sources and in which order the player meets
 * them. CachePopupsToShow asks the sources and fills PopupsToShow, and ShowPopups moves that batch
 * onto the pop-up stack. The last one pushed lies on top, so the player meets the batch from its
 * end. Offers are also held back by a time box kept in the preferences: its start, the number seen
 * within it and a seen flag for each offer.
 */
#include "screens/home/home_popups.h"

#include "data/config_database.h"
#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "progression/tour_promotion/tour_promotion_pop_up.h"
#include "screens/popups/pending_chest_popup.h"
#include "screens/popups/rate_me_pop_up.h"
#include "screens/store/offer_pop_up.h"
#include "screens/store/piggy_bank_pop_up.h"
#include "services/rating/velkor_rate_me.h"
#include "tests/screens/home/home_test_base.h"

namespace velkor {
namespace {

class HomePopUpQueue : public HomeTest {
protected:
    HomePopUpQueue() { EnterHome(); }

    /// What the player meets, first to last.
    std::vector<std::string> Seen() {
        std::vector<std::string> seen;
        // Names the pop-up on top, then closes it to uncover the next until the stack is empty.
        // Anything not listed comes out as "other", so an unexpected pop-up fails the comparison.
        // A test that goes on afterwards starts with nothing open.
        while (const auto top = popUps.Peek()) {
            seen.emplace_back(dynamic_cast<PendingChestPopupController*>(top.get())    ? "chest"
                              : dynamic_cast<RateMePopUpController*>(top.get())        ? "rate me"
                              : dynamic_cast<OfferPopUpController*>(top.get())         ? "offer"
                              : dynamic_cast<PiggyBankPopUpController*>(top.get())     ? "piggy bank"
                              : dynamic_cast<TourPromotionPopUpController*>(top.get()) ? "tour promotion"
                                                                                       : "other");
            popUps.Back();
        }
        return seen;
    }

    /// A car offer of the catalogue, on sale since now and not seen yet, in a fresh time box.
    UniqueId GiveOffer(int seenInTimeBox = 0) {
        // Takes the first car offer in the catalogue, since the cast gives null for other kinds.
        const auto offer = std::ranges::find_if(game.configDatabase->Offers(), [](const auto& data) {
            return std::dynamic_pointer_cast<const CarOfferData>(data) != nullptr;
        });
        // EXPECT is used because ASSERT returns without a value, which a function with a result
        // does not allow.
        EXPECT_NE(offer, game.configDatabase->Offers().end());
        Profile().Change(
            [&](PlayerLedger player) { player.record.offers = {PlayerOffer{(*offer)->id, now}}; });
        // The offer's id is the key of its seen flag: 0 for not seen, 1 for seen.
        preferences.SetInt((*offer)->id.ToString(), 0);
        preferences.SetInt(Keys::OfferTimeBoxStartsAtSecondsKey, static_cast<int>(now.ToUnixSeconds()));
        preferences.SetInt(Keys::OffersSeenInCurrentTimeBoxKey, seenInTimeBox);
        return (*offer)->id;
    }

    bool QueuesAnOffer(HomePopups& popUpQueue) {
        // Looks at the batch before it is shown, so no pop-up is opened.
        popUpQueue.CachePopupsToShow();
        return std::ranges::any_of(popUpQueue.PopupsToShow, [](const auto& popUp) {
            return dynamic_cast<OfferPopUpController*>(popUp.get()) != nullptr;
        });
    }

    /// Every source holds something; the piggy bank is full, or past its time.
    void EverySourceHolds(bool lastChance) {
        game.rateMe = std::make_shared<VelkorRateMe>(game.analytics);
        // Races are finished until the prompt is due, and ten at most, so that a prompt that never
        // comes due fails the ASSERT instead of looping for ever.
        for (int race = 0; race < 10 && !game.rateMe->ShouldDisplayRateMePopUp(); ++race)
            game.rateMe->OnRaceFinished(1);
        ASSERT_TRUE(game.rateMe->ShouldDisplayRateMePopUp());
        const auto& tier = game.configDatabase->GetPiggyBankData().piggyBankConfigs.data.at(0);
        Stage(Profile(), [&](PlayerLedger player) {
            player.record.piggyBank = PiggyBank::PiggyBankInfo{.fillPoints = tier.maxPoints, .tier = 0};
        });
        if (lastChance)
            Stage(Profile(), [&](PlayerLedger player) {
                player.record.piggyBank->scheduledResetDate = now - TimeSpan::FromSeconds(1);
            });
        GiveOffer();
        // The key ends in the active car's id, so what was shown is remembered for each car
        // separately.
        preferences.SetInt(std::string(HomePopups::LastTourPromotionShown) + Profile().activeCarId.ToString(),
                           -1);
        Stage(Profile(), [&](PlayerLedger player) {
            player.record.pendingChests = {(*game.configDatabase->Chests().begin())->id};
        });
    }

    using Keys = GameData::OfferInfo;
    Preferences& preferences = Service<Preferences>();
    const GameData::OfferInfo& offers = game.configDatabase->GetGameData().config->offer;
    const DateTime now = Service<WallClock>().UtcNow();
    // The tests' own queue, apart from game.homePopups, so a test decides when it is filled and
    // shown. As a member it is built before the constructor's body enters home.
    HomePopups queue{game, uiContext};
};

TEST_F(HomePopUpQueue, ShowsOnlyTheFirstPendingChestAndNothingWhenNoSourceHolds) {
    Stage(Profile(), [&](PlayerLedger player) { player.record.pendingChests.clear(); });
    queue.CachePopupsToShow();
    EXPECT_TRUE(queue.PopupsToShow.empty());
    // Showing an empty batch must open nothing.
    queue.ShowPopups();
    EXPECT_FALSE(popUps.IsShowing());

    const auto chest = (*game.configDatabase->Chests().begin())->id;
    // Three pending chests still give one pop-up; the others wait for a later round.
    Stage(Profile(), [&](PlayerLedger player) { player.record.pendingChests = {chest, chest, chest}; });
    queue.CachePopupsToShow();
    ASSERT_EQ(queue.PopupsToShow.size(), 1u);
    queue.ShowPopups();
    EXPECT_TRUE(queue.PopupsToShow.empty());
    EXPECT_THAT(Seen(), testing::ElementsAre("chest"));
}

TEST_F(HomePopUpQueue, ThePlayerMeetsTheBatchInTheReverseOfTheSourceOrder) {
    game.rateMe = std::make_shared<VelkorRateMe>(game.analytics);
    for (int race = 0; race < 10 && !game.rateMe->ShouldDisplayRateMePopUp(); ++race)
        game.rateMe->OnRaceFinished(1);
    ASSERT_TRUE(game.rateMe->ShouldDisplayRateMePopUp());
    Stage(Profile(), [&](PlayerLedger player) {
        player.record.pendingChests = {(*game.configDatabase->Chests().begin())->id};
    });
    queue.CachePopupsToShow();
    queue.ShowPopups();
    // The rate prompt is queued before the chest, so the chest ends up on top and is met first.
    EXPECT_THAT(Seen(), testing::ElementsAre("chest", "rate me"));
}

TEST_F(HomePopUpQueue, AResyncUnderOpenPopUpsStacksNoSecondCopyOfThem) {
    Stage(Profile(), [&](PlayerLedger player) {
        player.record.pendingChests = {(*game.configDatabase->Chests().begin())->id};
    });
    queue.CachePopupsToShow();
    queue.ShowPopups();
    ASSERT_TRUE(popUps.IsShowing());

    // The chest is still pending in the profile, so the open pop-up is what keeps it from being
    // queued again.
    queue.CachePopupsToShow();
    EXPECT_TRUE(queue.PopupsToShow.empty()) << "its pop-up is still on the stack";
    queue.ShowPopups();
    EXPECT_THAT(Seen(), testing::ElementsAre("chest"));

    queue.CachePopupsToShow();
    EXPECT_EQ(queue.PopupsToShow.size(), 1u) << "once it has closed, the source may be asked again";
}

TEST_F(HomePopUpQueue, HomeRunsTheQueueAgainAfterAResyncWithoutDoublingWhatIsOpen) {
    // The game gets a queue of its own here because Resync is what runs it. The second Resync
    // finds the first one's pop-up still open.
    game.homePopups = std::make_shared<HomePopups>(game, uiContext);
    Stage(Profile(), [&](PlayerLedger player) {
        player.record.pendingChests = {(*game.configDatabase->Chests().begin())->id};
    });
    game.Resync();
    game.Resync();
    EXPECT_THAT(Seen(), testing::ElementsAre("chest"));
}

TEST_F(HomePopUpQueue, TheOfferTimeBoxRenewsWhenItEndsAndCapsThePopUpsWithinIt) {
    using Keys = GameData::OfferInfo;
    Preferences& preferences = Service<Preferences>();
    const auto& config = game.configDatabase->GetGameData().config->offer;
    const auto offer = std::ranges::find_if(game.configDatabase->Offers(), [](const auto& data) {
        return std::dynamic_pointer_cast<const CarOfferData>(data) != nullptr;
    });
    ASSERT_NE(offer, game.configDatabase->Offers().end());
    const DateTime now = Service<WallClock>().UtcNow();
    Profile().Change([&](PlayerLedger player) { player.record.offers = {PlayerOffer{(*offer)->id, now}}; });
    preferences.SetInt((*offer)->id.ToString(), 1);

    // A fresh box whose cap is spent: the seen flags stay, and nothing is renewed.
    preferences.SetInt(Keys::OfferTimeBoxStartsAtSecondsKey, static_cast<int>(now.ToUnixSeconds()));
    preferences.SetInt(Keys::OffersSeenInCurrentTimeBoxKey, config.maxPopupsPerTimebox);
    queue.CachePopupsToShow();
    EXPECT_EQ(preferences.GetInt((*offer)->id.ToString()), 1);

    // The box has ended: it starts again now, and the offer counts as not seen.
    preferences.SetInt(Keys::OfferTimeBoxStartsAtSecondsKey,
                       static_cast<int>(now.ToUnixSeconds()) - config.offerPopupTimeBoxSec);
    HomePopups fresh{game, uiContext};
    Profile().Change([&](PlayerLedger player) {
        // An id made up on the spot matches nothing in the catalogue, so no offer is queued and
        // the renewed count stays at 0 instead of going to 1.
        player.record.offers = {PlayerOffer{UniqueId::Generate(), now}};
    });  // none of them processed yet
    fresh.CachePopupsToShow();
    // The default of -1 tells a count that was reset to zero from a key that is missing.
    EXPECT_EQ(preferences.GetInt(Keys::OffersSeenInCurrentTimeBoxKey, -1), 0);
    // The clock may have moved on since now was read, so the new start may be later.
    EXPECT_GE(preferences.GetInt(Keys::OfferTimeBoxStartsAtSecondsKey),
              static_cast<int>(now.ToUnixSeconds()));
}

// An offer queued or passed over stays so for the rest of the process, so each case has a world of its own.

TEST_F(HomePopUpQueue, EverySourceHasItsPlaceAndAFullBankComesBeforeTheOffer) {
    EverySourceHolds(false);
    queue.CachePopupsToShow();
    queue.ShowPopups();
    // Read backwards this is the order of the sources: rate me, piggy bank, offer, tour promotion,
    // chest.
    EXPECT_THAT(Seen(), testing::ElementsAre("chest", "tour promotion", "offer", "piggy bank", "rate me"))
        << "the player meets the last source first";
}

TEST_F(HomePopUpQueue, EverySourceHasItsPlaceAndABanksLastChanceComesAfterTheOffer) {
    EverySourceHolds(true);
    queue.CachePopupsToShow();
    queue.ShowPopups();
    // The bank is both full and past its time, yet it appears once, and its place in the order of
    // the sources moves from before the offer to after it.
    EXPECT_THAT(Seen(), testing::ElementsAre("chest", "tour promotion", "piggy bank", "offer", "rate me"))
        << "and never with the full bank's pop-up";
}

TEST_F(HomePopUpQueue, AnUnseenOfferComesWhileTheTimeBoxHasRoomForIt) {
    // Leaves room for exactly one more: with a cap of 3, two have been seen and the third may
    // come. The next test starts at 3, and the offer waits.
    GiveOffer(offers.maxPopupsPerTimebox - 1);
    EXPECT_TRUE(QueuesAnOffer(queue));
}

TEST_F(HomePopUpQueue, AnUnseenOfferWaitsOnceTheTimeBoxCapIsSpent) {
    const UniqueId offer = GiveOffer(offers.maxPopupsPerTimebox);
    EXPECT_FALSE(QueuesAnOffer(queue));
    EXPECT_EQ(preferences.GetInt(offer.ToString()), 0) << "it is still unseen";
}

TEST_F(HomePopUpQueue, WhenTheTimeBoxEndsItsCapAndSeenFlagsGoAndTheOfferComesAgain) {
    const UniqueId offer = GiveOffer(offers.maxPopupsPerTimebox);
    // The seen flag and the spent cap would each hold the offer back, so it can come only if the
    // renewal clears both.
    preferences.SetInt(offer.ToString(), 1);
    preferences.SetInt(Keys::OfferTimeBoxStartsAtSecondsKey,
                       static_cast<int>(now.ToUnixSeconds()) - offers.offerPopupTimeBoxSec);
    EXPECT_TRUE(QueuesAnOffer(queue));
    // The renewal sets the count to 0, and queueing this offer raises it to 1.
    EXPECT_EQ(preferences.GetInt(Keys::OffersSeenInCurrentTimeBoxKey, -1), 1)
        << "the new box counts it alone";
}

}  // namespace
}  // namespace velkor
