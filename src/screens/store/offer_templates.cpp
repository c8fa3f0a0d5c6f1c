#include "screens/store/offer_pop_up.h"
#include "screens/store/offer_summary.h"
#include "screens/store/piggy_bank_info_pop_up.h"
#include "screens/store/piggy_bank_pop_up.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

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

}  // namespace

TemplateTable OfferTemplates() {
    return {
        TemplateRow(BuildOfferPopUpView,
                    [](OfferPopUpView& view) {
                        view.Setup({{.Header = "Championship Starter Pack",
                                     .SubHeader = "Put the Tundra Evo in your garage today",
                                     .Price = "$19.99",
                                     .ExpiresAt = DateTime(2026, 1, 1)},
                                    "cars/rally"});
                    }),
        TemplateRow(BuildOfferContentSummaryView,
                    [](OfferContentSummaryView& view) {
                        view.Setup({.Header = "Championship Starter Pack",
                                    .SubHeader = "Put the Tundra Evo in your garage today",
                                    .BuyCost = "$19.99",
                                    .Discount = "-70%",
                                    .ExpiresAt = DateTime(2026, 1, 1)});
                    }),
        TemplateRow(BuildPiggyBankPopUpView,
                    [](PiggyBankPopUpView& view) { view.Setup({SampleFullPiggyBank()}); }),
        TemplateRow(BuildPiggyBankInfoPopUpView,
                    [](PiggyBankInfoPopUpView& view) { view.Setup({"icons/avatar_3"}); }),
    };
}

}  // namespace velkor
