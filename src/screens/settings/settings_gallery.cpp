/*
 * Lists what the gallery can show of the settings: the settings state itself and two pop-ups,
 * which are made on demand by lambdas that ask the view controller factory for them.
 */
#include "screens/gallery/screen_gallery.h"
#include "screens/game/view_controller_factory.h"
#include "screens/settings/account_recovery_pop_up.h"
#include "screens/settings/controls_pop_up_view_controller.h"

namespace velkor {

GalleryTable SettingsGallery() {
    using Factory = const ViewControllerFactory&;
    return {
        StateEntry(GameStateId::Settings),
        PopUpEntry("ControlsPopUpSocial", [](Factory factory) { return factory.CreateControlsPopUp(true); }),
        PopUpEntry("AccountRecoveryPopUp",
                   [](Factory factory) { return factory.CreateAccountRecoveryController(); }),
    };
}

}  // namespace velkor
