#include "data/config_database.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "screens/cars/new_car_unlocked_prompt.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/view_controller_factory.h"
#include "screens/popups/change_name_pop_up.h"
#include "screens/popups/confirmation_pop_up_controller.h"
#include "screens/popups/force_update_pop_up.h"
#include "screens/popups/info_pop_up.h"
#include "screens/popups/pending_chest_popup.h"
#include "screens/popups/processing_pop_up.h"
#include "screens/popups/rate_me_pop_up.h"
#include "screens/popups/wait_pop_up.h"

namespace velkor {

GalleryTable PopUpGallery() {
    using Factory = const ViewControllerFactory&;
    return {
        PopUpEntry("InfoPopUp",
                   [](Factory factory) {
                       return factory.CreateInfoPopUp(
                           {LocalizedText("error.join_title"), LocalizedText("error.join_message")});
                   }),
        PopUpEntry("WaitPopUp", [](Factory factory) { return factory.CreateWaitPopUp({}); }),
        PopUpEntry("ConfirmationPopUp",
                   [](Factory factory) {
                       return factory.CreateConfirmationPopUp(
                           LocalizedText("purchase.confirm_title"), LocalizedText("purchase.confirm_message"),
                           LocalizedText("general.confirm"), LocalizedText("general.cancel"), [](bool) {});
                   }),
        PopUpEntry("HCConfirmationPopUp",
                   [](Factory factory) {
                       return factory.CreateHCConfirmationPopUp(
                           LocalizedText("purchase.confirm_title"), LocalizedText("purchase.confirm_message"),
                           Utils::FormatNumber(1200), LocalizedText("general.cancel"), "icons/gem",
                           [](bool) {});
                   }),
        PopUpEntry("ChangeNamePopUp", [](Factory factory) { return factory.CreateChangeNamePopUp(false); }),
        PopUpEntry("RateMePopUp", [](Factory factory) { return factory.CreateRateMePopUpController(); }),
        PopUpEntry("PendingChestPopup",
                   [](Factory factory) {
                       return factory.CreatePendingChetPopup(
                           factory.Game().privateProfile->pendingChests.front());
                   }),
        PopUpEntry("ProcessingPopUp", [](Factory factory) { return factory.CreateProcessingPopUp(); }),
        PopUpEntry("ForceUpdatePopUp",
                   [](Factory factory) { return factory.CreateForceUpdateController({}); }),
        StateEntry(GameStateId::NewCarUnlockedPromptState,
                   [](GameContext& game) -> StateParam {
                       const auto& cars = game.configDatabase->Cars();
                       return std::make_shared<NewCarUnlockedPromptState::Param>(
                           (*std::next(cars.begin(), static_cast<ptrdiff_t>(cars.Count() - 1)))->id);
                   }),
    };
}

}  // namespace velkor
