/*
 * Pairs the builders of the store's offer, piggy bank, currency and chest views with functions
 * that fill the built view with sample content. The rows are independent of each other and call
 * Setup() with literal models, so no controller, catalogue or profile takes part. What a
 * controller would add after Setup(), such as reward widgets, therefore stays out of the samples.
 */
#include "foundation/text/formatting.h"
#include "screens/store/car_offer_summary_card.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "screens/store/offer_pop_up.h"
#include "screens/store/offer_summary.h"
#include "screens/store/pack_chest_details.h"
#include "screens/store/piggy_bank_info_pop_up.h"
#include "screens/store/piggy_bank_pop_up.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

// A bank at its limit: 300 of 300 XP, beyond the 150 needed to open it, and both rewards equal to
// their maximum. Nothing here derives one field from another, so Collectable has to be kept in
// step with the XP by hand.
PiggyBankModel SampleFullPiggyBank() {
    return {.Level = 4,
            .XpCurrent = 300,
            .XpMinToOpen = 150,
            .XpTotal = 300,
            .RewardSoft = 12000,
            .RewardHard = 60,
            .MaxRewardHard = 60,
            .MaxRewardSoft = 12000,
            .Collectable = true,
            .Price = "$4.99",
            .ProfileSprite = "icons/avatar_3"};
}

// Prices a pack at one gem for 50 coins: 25,000 coins cost 500, and 1,200,000 cost 24,000. The
// division is between integers, so an amount that is no multiple of 50 has its price rounded down.
StoreModel::Pack SampleCoins(int amount, std::string picture) {
    StoreModel::Pack pack;
    pack.Category = PackCategory::Soft;
    pack.Title = "Bucket of coins";
    pack.Reward = Utils::FormatNumber(amount);
    pack.Price = Utils::FormatNumber(amount / 50);
    pack.Picture = std::move(picture);
    pack.PriceIcon = "icons/gem";
    return pack;
}

}  // namespace

TemplateTable OfferTemplates() {
    return {
        TemplateRow(BuildOfferPopUpView,
                    [](OfferPopUpView& view) {
                        // The inner braces hold the texts and the expiry, and the sprite follows
                        // them, which is the shape of CarOfferViewModel: a base and one field
                        // more.
                        view.Setup({{.Header = "Championship Starter Pack",
                                     .SubHeader = "Put the Tundra Evo in your garage today",
                                     .Price = "$19.99",
                                     .ExpiresAt = DateTime(2026, 1, 1)},
                                    "cars/rally"});
                    }),
        TemplateRow(BuildCarOfferSummaryCardView,
                    [](CarOfferSummaryCardView& view) {
                        view.Setup({.BaseModel = {.OfferType = "Offer",
                                                  .OfferName = "Championship Starter Pack",
                                                  .OfferDiscount = "-70%"},
                                    .CarSprite = "cars/rally",
                                    .CustomBgColor = Color::Hex(0x24324D)});
                    }),
        TemplateRow(BuildOfferContentSummaryView,
                    [](OfferContentSummaryView& view) {
                        // The expiry is a fixed date while Step() reads the real clock, so once
                        // that date has passed the sample shows no time left.
                        view.Setup({.Header = "Championship Starter Pack",
                                    .SubHeader = "Put the Tundra Evo in your garage today",
                                    .BuyCost = "$19.99",
                                    .Discount = "-70%",
                                    .ExpiresAt = DateTime(2026, 1, 1)});
                    }),
        TemplateRow(BuildPiggyBankPopUpView,
                    [](PiggyBankPopUpView& view) { view.Setup({SampleFullPiggyBank()}); }),
        TemplateRow(BuildNotEnoughCurrencyPopUpView,
                    [](NotEnoughCurrencyPopUpView& view) {
                        // Only the largest pack gets a best-offer text and a discount, which puts
                        // tiles with and without them side by side.
                        auto big = SampleCoins(1200000, "icons/coins_3");
                        big.BestOffer = "Best value";
                        big.Discount = "25% OFF";
                        view.Setup({"Not enough coins",
                                    fmt::format("You need {} more coins. Take a pack and carry on:",
                                                Utils::FormatNumber(120000)),
                                    {SampleCoins(25000, "icons/coins_1"),
                                     SampleCoins(250000, "icons/coins_2"), big}});
                    }),
        TemplateRow(BuildPackChestDetailsView,
                    [](PackChestDetailsView& view) {
                        PackChestDetailsModel model;
                        model.PackModel.Category = PackCategory::ChestBlueprint;
                        model.PackModel.Title = "Gold chest";
                        model.PackModel.Price = Utils::FormatNumber(1200);
                        model.PackModel.Picture = "icons/chest_gold";
                        // The price is given twice because the view reads it twice: PackModel
                        // feeds the tile, CostHC the page's buy button.
                        model.CostHC = Utils::FormatNumber(1200);
                        model.GachaTitle = "Gold chest";
                        model.GachaDescription =
                            "Blueprints for cars of every tier, with a rare one guaranteed.";
                        // Each key in Tiers needs a colour and a name, since the view's Setup()
                        // reads both maps with `at`, which throws on a missing key. Keys count
                        // from 0 and names from 1, so key 0 is "T1".
                        for (const int tier : {0, 1, 2}) {
                            model.Tiers.push_back(tier);
                            model.ColorsByTier[tier] = Color::White;
                            model.TiersNames[tier] = "T" + std::to_string(tier + 1);
                        }
                        // Gives three headed groups with no tiles in them.
                        view.Setup(model);
                    }),
        TemplateRow(BuildPiggyBankInfoPopUpView,
                    [](PiggyBankInfoPopUpView& view) { view.Setup({"icons/avatar_3"}); }),
    };
}

}  // namespace velkor
