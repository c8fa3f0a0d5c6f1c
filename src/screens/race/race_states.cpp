/*
 * Fills a race's states with the controllers that make up their screens. What a screen needs
 * arrives as a StateParam, is cast to the type the state expects, and goes to the factory; the
 * controllers it returns are registered with the state.
 */
#include "screens/race/race_states.h"

#include "screens/game/view_controller_factory.h"
#include "screens/race/cards/card_controllers.h"
#include "screens/race/common/hud_common_controller.h"
#include "screens/race/controls/hud_input_controller.h"
#include "screens/race/tutorial/hud_tutorial_controller.h"
#include "screens/race/versus/hud_versus_controller.h"
#include "services/audio/menu_audio_player.h"

namespace velkor {

void ARaceState::SetupDependencies() {
    RegisterCamera(Camera::MainTag);
}

// The player may be absent, hence the check. This only switches the music off; nothing in these
// states switches it back on.
void ARaceState::SilenceMenuMusic() const {
    if (IMenuAudioPlayer* music = _factory.Game().menuAudioPlayer) music->SetActive(false);
}

void TrackPreviewState::SetupControllers(const StateParam& stateParam) {
    const auto* param = dynamic_cast<PreviewStateParam*>(stateParam.get());
    // A null or foreign param leaves the state without a controller and the menu music untouched.
    if (!param) return;
    RegisterController(
        _factory.CreateTrackPreviewController(param->trackName, param->numberOfLaps, param->gameMode));
    SilenceMenuMusic();
}

void HudTimeTrialState::SetupControllers(const StateParam& stateParam) {
    // Comes before the param check, so the music stops even when no HUD can be built.
    SilenceMenuMusic();
    const auto* param = dynamic_cast<HudStateParam*>(stateParam.get());
    if (!param) return;
    RegisterController(_factory.CreateHudInputController(param->cameraController));
    const auto common =
        _factory.CreateHudCommonController(*param->track, param->numberOfLaps, param->hudAudioPlayer);
    // Replaces the give-up text with the time trial's before the controller is registered.
    common->SetGiveUpMessage("give_up.message_time_trial");
    RegisterController(common);
}

void HudVersusState::SetupControllers(const StateParam& stateParam) {
    const auto* param = dynamic_cast<HudVersusStateParam*>(stateParam.get());
    if (!param) return;
    // Input and versus are held in locals because the tutorial below needs the same two instances
    // that are registered.
    const auto input = _factory.CreateHudInputController(param->cameraController);
    const auto versus = _factory.CreateHudVersusController(param->online, param->cameraController);
    RegisterController(input);
    RegisterController(versus);
    RegisterController(
        _factory.CreateHudCommonController(*param->track, param->numberOfLaps, param->hudAudioPlayer));
    RegisterController(_factory.CreateHudTutorial(input, versus));
}

// Needs nothing from the param, so this state can be entered without one.
void RaceFinishedState::SetupControllers(const StateParam&) {
    RegisterController(_factory.CreateRaceFinishedController());
}

}  // namespace velkor
