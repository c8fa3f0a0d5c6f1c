/*
 * Gives the settings state its single controller, the controls pop-up made with default arguments.
 */
#include "screens/settings/settings_state.h"

#include "screens/game/view_controller_factory.h"
#include "screens/settings/controls_pop_up_view_controller.h"

namespace velkor {

void SettingsState::SetupControllers(const StateParam&) {
    RegisterController(_factory.CreateControlsPopUp());
}

}  // namespace velkor
