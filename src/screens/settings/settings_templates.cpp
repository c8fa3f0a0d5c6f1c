/*
 * Pairs the settings views with sample data, so that they can be built and filled without a
 * running game. The controls pop-up appears once per tab from one shared sampler, and the account
 * recovery pop-up gets a fixed code.
 */
#include "data/config_database.h"
#include "screens/settings/account_recovery_pop_up.h"
#include "screens/settings/controls_pop_up_view_controller.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

// The member pointer names the tab flag to raise, so one function serves four rows.
std::function<void(ControlsPopUpView&)> SampleOf(bool ControlsPopUpModel::* selectedTab) {
    return [selectedTab](ControlsPopUpView& view) {
        const auto database = ConfigDatabase::BuiltIn();
        auto model =
            ControlsPopUpViewController::ReadSettings(*database, database->GetInputConfig().DefaultControl());
        // Clear first, then raise: when `selectedTab` is the general tab itself, the next line
        // turns it back on. In the other order that sample would have no tab selected.
        model.generalTabSelected = false;
        model.*selectedTab = true;
        model.musicVolume = 60;
        model.maxQuality = 4;
        model.canRecoverAccount = true;
        view.Setup(model);
    };
}

}  // namespace

TemplateTable SettingsTemplates() {
    return {
        TemplateRow(BuildControlsPopUpView, SampleOf(&ControlsPopUpModel::generalTabSelected)),
        TemplateRow(BuildControlsPopUpView, SampleOf(&ControlsPopUpModel::controlsTabSelected),
                    "SettingsControls"),
        TemplateRow(BuildControlsPopUpView, SampleOf(&ControlsPopUpModel::assistsTabSelected),
                    "SettingsAssists"),
        TemplateRow(BuildControlsPopUpView, SampleOf(&ControlsPopUpModel::socialTabSelected),
                    "SettingsSocial"),
        TemplateRow(BuildAccountRecoveryPopUpView,
                    [](AccountRecoveryPopUpView& view) { view.Setup({"K7Q2M9XD"}); }),
    };
}

}  // namespace velkor
