/*
 * Registers the podium's scene and camera, then creates its controller from the race's result and
 * switches the menu audio on.
 */
#include "screens/race/podium/podium_state.h"

#include "art/showroom/showroom_scenes.h"
#include "screens/game/view_controller_factory.h"
#include "screens/race/podium/podium_controller.h"
#include "services/audio/menu_audio_player.h"

namespace velkor {

void PodiumState::SetupDependencies() {
    RegisterScene(showroom::PodiumScene);
    RegisterCamera(showroom::PodiumCameraTag);
}

void PodiumState::SetupControllers(const StateParam& stateParam) {
    // A null parameter or one of another type gives null here, and the state then goes without a
    // controller.
    const auto* race = dynamic_cast<const PodiumStateParam*>(stateParam.get());
    if (!race) return;
    RegisterController(_factory.CreatePodium(*race));
    _factory.Game().menuAudioPlayer->SetActive(true);
}

}  // namespace velkor
