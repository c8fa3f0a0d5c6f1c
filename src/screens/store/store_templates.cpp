/*
 * Lists the store's view templates, each as its build function and, for three of the four, a
 * function that fills the built view with sample data. The store view itself is listed without
 * one.
 */
#include "data/config_database.h"
#include "foundation/text/localizer.h"
#include "screens/store/car_offer_card.h"
#include "screens/store/piggy_bank_bar_view.h"
#include "screens/store/piggy_bank_level_view.h"
#include "screens/store/store_view.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

void ShowCarOffer(CarOfferView& view) {
    view.Setup(
        {{.Header = "Rally Pack", .SubHeader = "-50%", .Price = "$4.99", .ExpiresAt = DateTime(2026, 1, 1)},
         "cars/rally"});
}

// The numbers agree with each other: 180 of 300 XP is 60%, as are 6000 of 10000 and 30 of 50, and
// 180 is past the 150 needed to open, hence Collectable. Keep them in step when changing one.
PiggyBankModel SamplePiggyBank() {
    return {.Level = 3,
            .XpCurrent = 180,
            .XpMinToOpen = 150,
            .XpTotal = 300,
            .RewardSoft = 6000,
            .RewardHard = 30,
            .MaxRewardHard = 50,
            .MaxRewardSoft = 10000,
            .Collectable = true,
            .Price = "$2.99",
            .ProfileSprite = "icons/avatar_1"};
}

}  // namespace

TemplateTable StoreTemplates() {
    return {
        TemplateRow(BuildCarOfferView, ShowCarOffer),
        TemplateRow(BuildPiggyBankBarView, [](PiggyBankBarView& view) { view.Setup(SamplePiggyBank()); }),
        TemplateRow(BuildPiggyBankLevelView, [](PiggyBankLevelView& view) { view.Setup(SamplePiggyBank()); }),
        TemplateRow(BuildStoreView),
    };
}

}  // namespace velkor
