
/*
 * Pairs the build function of each popup, message and startup view with sample content, so that a
 * view can be filled without its controller. Most samples call Setup with a small model. Views
 * with nothing to fill have a row with the build function alone. A row may also end with a name of
 * its own, which tells apart two rows that share a build function.
 */
#include "data/cars/car_category.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "screens/cars/new_car_unlocked_prompt.h"
#include "screens/popups/change_name_pop_up.h"
#include "screens/popups/confirmation_pop_up_view.h"
#include "screens/popups/force_update_pop_up.h"
#include "screens/popups/info_pop_up.h"
#include "screens/popups/pending_chest_popup.h"
#include "screens/popups/processing_pop_up.h"
#include "screens/popups/rate_me_pop_up.h"
#include "screens/popups/short_lived_message.h"
#include "screens/popups/wait_pop_up.h"
#include "screens/startup/connecting.h"
#include "screens/startup/splash.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

void ShowPurchaseSample(ConfirmationPopUpView& view) {
    // The sample price goes through the number formatter, so the button shows digits grouped as
    // the formatter does it.
    view.Setup({LocalizedText("purchase.confirm_title"), LocalizedText("purchase.confirm_message"),
                Utils::FormatNumber(1200), LocalizedText("general.cancel")});
    // The icon is not among the values given to Setup and needs this call of its own.
    view.SetIcon("icons/gem");
}

void ShowNewCarSample(NewCarUnlockedPromptView& view) {
    // The fields are named, and in C++ named initializers must keep the order in which the struct
    // declares them.
    view.Setup({{.carName = "Aurelo Vento GT",
                 .carPower = 1284,
                 .carBrand = "icons/maker_aurelo",
                 .carCategoryIcon = "icons/category_track",
                 .carCategoryLabel = CarCategory::GetCategoryLocalization(CarCategories::Track),
                 .tierColor = theme::Colors::HardCurrency,
                 .levelUpAvailable = true}});
}

}  // namespace

TemplateTable PopUpTemplates() {
    // The two rate-me rows show both faces of one view: four stars with the rate button enabled,
    // then two stars with the comment box in place of the stars.
    return {
        TemplateRow(BuildInfoPopUpView,
                    [](InfoPopUpView& view) {
                        // The texts are looked up when the sample runs, not when the table is
                        // made.
                        view.Setup({LocalizedText("error.join_title"), LocalizedText("error.join_message")});
                    }),
        TemplateRow(BuildWaitPopUpView, [](WaitPopUpView& view) { view.Setup({}); }),
        TemplateRow(BuildConfirmationPopUpView, ShowPurchaseSample, "ConfirmationWithPrice"),
        TemplateRow(BuildChangeNamePopUpView, [](auto& view) { view.Setup({"Max"}); }),
        TemplateRow(BuildRateMePopUpView, [](auto& view) { view.Setup({RateMeState::WaitingRate, 4}); }),
        TemplateRow(
            BuildRateMePopUpView, [](auto& view) { view.Setup({RateMeState::WaitingSubmit, 2}); },
            "RateMeFeedback"),
        TemplateRow(BuildPendingChestPopupView, [](auto& view) { view.Setup({"icons/chest_gold"}); }),
        TemplateRow(BuildProcessingPopUpView),
        TemplateRow(BuildForceUpdatePopUpView),
        TemplateRow(BuildShortLivedMessageView,
                    [](auto& view) { view.Setup({LocalizedText("connecting.fail")}); }),
        TemplateRow(BuildSplashView),
        TemplateRow(BuildConnectingView,
                    [](auto& view) { view.Setup({0.6f, ConnectingModel::State::Fail}); }),
        TemplateRow(BuildNewCarUnlockedPromptView, ShowNewCarSample),
    };
}

}  // namespace velkor
