/*
 * Sets up the home and leaderboards states in two steps: first the scenes and cameras a state
 * needs, then its controllers. Home's second step relies on the garage scene of the first, as it
 * looks up the garage car there and shares it with the home controller.
 */
#include "screens/home/home_state.h"

#include <stdexcept>

#include "art/showroom/garage_car_visual_controller.h"
#include "art/showroom/showroom_scenes.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/quick_selection_controller.h"
#include "screens/home/bottom_bar_controller.h"
#include "screens/home/home_controller.h"
#include "screens/home/leaderboards_controller.h"
#include "screens/home/top_bar_controller.h"
#include "services/audio/menu_audio_player.h"

namespace velkor {

void HomeState::SetupDependencies() {
    RegisterScene(showroom::GarageScene);
    RegisterCamera(showroom::GarageCameraTag);
}

void HomeState::SetupControllers(const StateParam&) {
    SceneObject* spawn = SceneObject::FindWithTag(GarageCarVisualController::Tag);
    // The tag is only found when the garage scene is loaded, so a failed lookup stops the state
    // here.
    if (!spawn) throw std::logic_error("home needs the garage");
    auto& garageCar = *spawn->GetComponent<GarageCarVisualController>();
    // The car is set up before CreateHome receives it.
    garageCar.Setup();
    RegisterController(_factory.CreateTopBar(nullptr));
    RegisterController(_factory.CreateBottomBar(nullptr));
    RegisterController(_factory.CreateHome(garageCar));
    RegisterController(_factory.CreateQuickSelection());
    _factory.Game().menuAudioPlayer->SetActive(true);
}

void LeaderboardsState::SetupDependencies() {}

void LeaderboardsState::SetupControllers(const StateParam&) {
    RegisterController(_factory.CreateLeaderboardsViewController());
}

}  // namespace velkor
