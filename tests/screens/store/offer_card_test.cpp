/*
 * Checks how a car offer's card counts down and when it reports its expiry, against a clock that
 * the test moves by hand. The fixture feeds its own `now` to the wall clock, so time passes only
 * when a test assigns it, and a frame step lets a card on show notice. Each card is built with a
 * callback that counts its expiries.
 */
#include "data/config_database.h"
#include "engine/canvas/text/label.h"
#include "engine/core/wall_clock.h"
#include "foundation/text/formatting.h"
#include "screens/store/car_offer_card.h"
#include "tests/screens/screen_test_base.h"

namespace velkor {
namespace {

class OfferCards : public ScreenTest {
protected:
    OfferCards() {
        Service<WallClock>().SetSource([this] { return now; });
        // Ends with the last car offer in the catalogue, or null if there is none, which the tests
        // assert against first.
        for (const auto& offer : game.configDatabase->Offers()) {
            if (const auto car = std::dynamic_pointer_cast<const CarOfferData>(offer)) data = car;
        }
    }

    /// The catalogue's car offer, begun so long ago that `left` seconds of it remain.
    PlayerOffer OfferWith(int left, std::vector<RewardData> rewards = {}) const {
        // With a duration of 100 and 10 seconds left, the start lies 90 seconds back; a negative
        // `left` gives an offer already over.
        return {data->id, now.AddSeconds(left - data->config->duration), std::move(rewards)};
    }

    std::string Remaining() const {
        return root.Owner().GetComponentInChildren<CarOfferView>()->labelRemainingTime->Text();
    }

    DateTime now{2026, 3, 1};
    std::shared_ptr<const CarOfferData> data;
    UIRect& root = SceneObject::Create("Offers").AddComponent<UIRect>();
    int expired = 0;
};

TEST_F(OfferCards, ACardCountsDownExpiresOnceAndCountsAgainWhenShownAgain) {
    ASSERT_TRUE(data);
    const auto card = factory.CreateOfferController(root, OfferWith(10), [this] { ++expired; });
    card->Present(false);
    Step();
    EXPECT_EQ(Remaining(), TimeUtils::PrettyStringFromSeconds(10));
    now = now.AddSeconds(10);
    Step(3);
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(Remaining(), TimeUtils::PrettyStringFromSeconds(0));

    card->Dismiss();
    // Turning the clock back from the end leaves 4 seconds, so presenting the card again arms a
    // second expiry.
    now = now.AddSeconds(-4);
    card->Present(false);
    Step();
    EXPECT_EQ(Remaining(), TimeUtils::PrettyStringFromSeconds(4));
    EXPECT_EQ(expired, 1);
    now = now.AddSeconds(60);
    Step();
    EXPECT_EQ(expired, 2);
}

TEST_F(OfferCards, AnOfferAlreadyOverExpiresWithinItsPresentationAndShowsOnlyTwoRewards) {
    ASSERT_TRUE(data);
    const UniqueId soft = game.configDatabase->SoftCurrencyData()->id;
    const UniqueId hard = game.configDatabase->HardCurrencyData()->id;
    const auto card = factory.CreateOfferController(
        root,
        OfferWith(-30,
                  {{soft, 100, RewardType::Soft}, {hard, 5, RewardType::Hard}, {soft, 7, RewardType::Soft}}),
        [this] { ++expired; });
    card->Present(false);
    // Checked before any Step(): an offer already over expires inside Present itself.
    EXPECT_EQ(expired, 1);
    const CarOfferView& view = *root.Owner().GetComponentInChildren<CarOfferView>();
    EXPECT_EQ(view.labelRemainingTime->Text(), TimeUtils::PrettyStringFromSeconds(0));
    EXPECT_EQ(view.containerFirstReward->Owner().Children().size(), 1u);
    EXPECT_EQ(view.containerSecondReward->Owner().Children().size(), 1u);
}

}  // namespace
}  // namespace velkor
