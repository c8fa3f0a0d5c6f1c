/*
 * Sets up the garage's menu states: the scene and camera that a state depends on, and the
 * controllers that run its screen. The states that show a car read it from their param, exchange
 * it for the current profile's item and hand it to their controllers. Those on the garage scene
 * also look up its car stand, so the scene must be loaded before SetupControllers runs. The roster
 * and the workshop page register neither scene nor camera.
 */
#include "screens/garage/garage_states.h"

#include <stdexcept>

#include "art/showroom/garage_car_visual_controller.h"
#include "art/showroom/showroom_scenes.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/car_level_up_controller.h"
#include "screens/garage/car_reveal_screens.h"
#include "screens/garage/car_selection_controller.h"
#include "screens/garage/customization_controller.h"
#include "screens/garage/module_selector_controller.h"
#include "screens/garage/module_upgrade_controller.h"
#include "screens/garage/workshop_view.h"
#include "screens/home/bottom_bar_controller.h"
#include "screens/home/top_bar_controller.h"
#include "services/audio/menu_audio_player.h"

namespace velkor {
namespace {

/// The param's car as the current profile holds it: a reconnect since it was stacked replaced every item.
std::shared_ptr<const CarItem> CurrentCar(const ViewControllerFactory& factory,
                                          const std::shared_ptr<const CarItem>& car) {
    if (!car) throw std::logic_error("a garage screen needs a car");
    // The id is what old and new items have in common, so it finds the car again after the profile
    // was replaced.
    auto current = factory.Game().privateProfile->FindCar(car->GetUniqueId());
    // If the profile does not hold the id, the param's own item is used, so the screen still has a
    // car to show.
    return current ? current : car;
}

}  // namespace

void DecksState::SetupControllers(const StateParam&) {
    // Null gives the bar nobody to ask before it leads away; CustomizationState passes a callback
    // in this place.
    RegisterController(_factory.CreateTopBar(nullptr));
    RegisterController(_factory.CreateBottomBar(nullptr));
    RegisterController(_factory.CreateWorkshop());
}

GarageCarVisualController& FindGarageCar() {
    // The lookup runs at each call and nothing is cached. The reference belongs to the scene, so
    // it must not be used after the scene is gone.
    SceneObject* garage = SceneObject::FindWithTag(GarageCarVisualController::Tag);
    auto* car = garage ? garage->GetComponent<GarageCarVisualController>() : nullptr;
    if (!car) throw std::logic_error("the garage scene has no car stand");
    return *car;
}

// The canvas draws itself over whichever camera is there, so no state here registers a camera of its own.
void CarsState::SetupDependencies() {}

void CarsState::SetupControllers(const StateParam&) {
    RegisterController(_factory.CreateTopBar(nullptr));
    RegisterController(_factory.CreateCarSelection());
}

void CarUpgradeState::SetupDependencies() {
    RegisterScene(showroom::GarageScene);
    RegisterCamera(showroom::GarageCameraTag);
}

void CarUpgradeState::SetupControllers(const StateParam& stateParam) {
    // A param of another type makes this cast throw std::bad_cast. The pointer is dereferenced
    // first, so a null param breaks the precondition and is not caught.
    const auto& param = dynamic_cast<const CarUpgradeStateParam&>(*stateParam);
    GarageCarVisualController& garageCar = FindGarageCar();
    // This state and CustomizationState use the same kind of stand, so each puts it into its own
    // mode before the controllers receive it.
    garageCar.SetupUpgrade();
    const auto car = CurrentCar(_factory, param.car);
    RegisterController(
        _factory.CreateModuleSelector(LocalizedText("car_upgrade_view.title"), car, param.part));
    RegisterController(_factory.CreateTopBar(nullptr));
    RegisterController(_factory.CreateCarLevelUpViewController(car, garageCar));
}

void ModuleUpgradeState::SetupDependencies() {
    RegisterScene(showroom::GarageScene);
    RegisterCamera(showroom::GarageCameraTag);
}

void ModuleUpgradeState::SetupControllers(const StateParam& stateParam) {
    const auto& param = dynamic_cast<const ModuleUpgradeStateParam&>(*stateParam);
    GarageCarVisualController& garageCar = FindGarageCar();
    // Resolved once and shared, so the module tabs and the module panel work on the same item.
    const auto car = CurrentCar(_factory, param.car);
    RegisterController(
        _factory.CreateModuleSelector(LocalizedText("module_upgrade_view.title"), car, param.part));
    RegisterController(_factory.CreateModuleUpgrade(car, param.part, garageCar));
    RegisterController(_factory.CreateTopBar(nullptr));
}

void CarLevelUpCelebrationState::SetupDependencies() {
    RegisterScene(showroom::GarageScene);
    RegisterCamera(showroom::GarageCameraTag);
}

void CarLevelUpCelebrationState::SetupControllers(const StateParam& stateParam) {
    const auto& param = dynamic_cast<const CarLevelUpCelebrationStateParam&>(*stateParam);
    // The celebration is the one controller here, so the screen has no bar that leads away.
    RegisterController(
        _factory.CreateCarLevelUpCelebration(CurrentCar(_factory, param.car), FindGarageCar()));
}

void CarPresentationState::SetupDependencies() {
    RegisterScene(showroom::CarPresentationScene);
    // The presentation scene is a different one but is registered with the garage's camera tag, so
    // it needs a camera under that tag.
    RegisterCamera(showroom::GarageCameraTag);
}

void CarPresentationState::SetupControllers(const StateParam& stateParam) {
    // The pointer cast gives null for a missing param as well as for one of another type, where
    // the reference casts of the other states would throw. The return below then also skips
    // switching the menu audio on.
    const auto* param = dynamic_cast<const CarPresentationStateParam*>(stateParam.get());
    if (!param) return;
    RegisterController(_factory.CreateCarPresentationController(CurrentCar(_factory, param->car)));
    _factory.Game().menuAudioPlayer->SetActive(true);
}

void CustomizationState::SetupDependencies() {
    RegisterScene(showroom::GarageScene);
    RegisterCamera(showroom::GarageCameraTag);
}

void CustomizationState::SetupControllers(const StateParam& stateParam) {
    const auto& param = dynamic_cast<const CustomizationStateParam&>(*stateParam);
    GarageCarVisualController& garageCar = FindGarageCar();
    garageCar.SetupCustomization();
    // Made before the top bar, because the bar's callback needs a weak pointer to it.
    const auto customization =
        _factory.CreateCustomizationController(param.tabToOpen, param.selectedCarId, garageCar);
    RegisterController(customization);
    _factory.Game().menuAudioPlayer->SetActive(true);
    // The bar asks the screen before it leads away from a look that is previewed and not equipped.
    RegisterController(
        _factory.CreateTopBar([weak = std::weak_ptr(customization)](std::function<void(bool)> go) {
            // The weak pointer keeps the bar from holding the screen alive. While the screen
            // lives, it receives `go` and decides about leaving; once it is gone there is no
            // preview to lose, and the bar goes on at once.
            if (const auto screen = weak.lock()) return screen->CancelConfirmation(std::move(go));
            go(true);
        }));
}

}  // namespace velkor
