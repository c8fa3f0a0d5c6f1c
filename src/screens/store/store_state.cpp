/*
 * Sets up the store state: it registers the camera and two controllers, the top bar and the store,
 * handing the store the origin, section and scroll position from its params.
 */
#include "screens/store/store_state.h"

#include <stdexcept>

#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/top_bar_controller.h"
#include "screens/store/store_controller.h"

namespace velkor {

void StoreState::SetupDependencies() {
    RegisterCamera("UICamera");
}

void StoreState::SetupControllers(const StateParam& stateParam) {
    const auto* params = dynamic_cast<const StoreStateParams*>(stateParam.get());
    // The cast of a null param is null as well, so both missing and wrong params are refused
    // before a controller is registered.
    if (!params) throw std::invalid_argument("The store is entered with its params");
    RegisterController(_factory.CreateTopBar(nullptr));
    RegisterController(std::dynamic_pointer_cast<IViewController>(
        _factory.CreateStore(params->comingFrom, params->scrollToSection, params->currentScroll)));
}

}  // namespace velkor
