/*
 * Shows the game's wordmark over the garage by naming one scene and one camera and registering one
 * controller, while `AGameState` does the loading and presenting.
 */
#include "screens/game/placeholder_home_state.h"

#include "art/showroom/showroom_scenes.h"
#include "screens/game/view_controller_factory.h"
#include "screens/startup/splash.h"
#include "services/audio/menu_audio_player.h"
#include "ui/theme/theme.h"

namespace velkor {

void BuildPlaceholderHomeView(PlaceholderHomeView& view) {
    using namespace theme;
    Page(view, Wordmark().At(Anchor::Top, {0.0f, -96.0f}));
}

void PlaceholderHomeState::SetupDependencies() {
    RegisterScene(showroom::GarageScene);
    RegisterCamera(showroom::GarageCameraTag);
}

void PlaceholderHomeState::SetupControllers(const StateParam&) {
    RegisterController(std::make_shared<PlaceholderHomeController>(_factory.UI()));
    // The player pointer is null until it has been filled in, and the screen then comes up without
    // starting music.
    if (IMenuAudioPlayer* music = _factory.Game().menuAudioPlayer) music->SetActive(true);
}

}  // namespace velkor
