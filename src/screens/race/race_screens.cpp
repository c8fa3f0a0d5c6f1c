/*
 * Turns a race's requests for screens into moves of the navigator and popups. The versus HUD comes
 * in two steps, CreateVersusHud to prepare it and ShowHud to bring it up, while the time trial's
 * is built and shown in one call. The HUD's parts are handed back to the race by looking up
 * controllers in the navigator's states.
 */
#include "screens/race/race_screens.h"

#include "data/race/track_data.h"
#include "graphics/cameras/game_camera_controller.h"
#include "screens/game/view_controller_factory.h"
#include "screens/race/cards/card_controllers.h"
#include "screens/race/common/hud_common_controller.h"
#include "screens/race/controls/hud_input_controller.h"
#include "screens/race/race_states.h"
#include "screens/race/versus/hud_versus_controller.h"
#include "screens/settings/controls_pop_up_view_controller.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

namespace {

StateParam HudParam(TrackController& track, const MatchConfig& config, bool online) {
    auto param = std::make_shared<HudStateParam>();
    // Only the address is kept, so the track must outlive the use of this param.
    param->track = &track;
    param->cameraController = GameCameraController::Find();
    param->hudAudioPlayer = SceneObject::FindComponent<HUDAudioPlayer>();
    param->gameMode = config.gameMode;
    param->online = online;
    param->numberOfLaps = config.numberOfLaps;
    return param;
}

RaceHud HudOf(const AGameState& state) {
    RaceHud hud{state.FindController<HudCommonController>(), state.FindController<HudInputController>()};
    // The time trial state registers no versus controller, and hud.versus then keeps its default.
    if (auto versus = state.FindController<HudVersusController>()) hud.versus = std::move(versus);
    return hud;
}

}  // namespace

RaceHud RaceScreens::CreateVersusHud(TrackController& track, const MatchConfig& config, bool online) {
    // An earlier race may have left its HUD behind, on screen or never shown.
    AGameState& state = StateOf(GameStateId::HudVersusState);
    // Moves the navigator off the old HUD first, so the state isn't dismissed while it is still
    // the active one.
    if (state.Active()) _uiContext.navigator->GotoState(GameStateId::TrackPreview);
    state.Dismiss();
    state.CreateControllers(HudParam(track, config, online));
    return HudOf(state);
}

// Does nothing if the HUD is already up, so a repeated call doesn't enter the state again.
void RaceScreens::ShowHud() {
    if (!StateOf(GameStateId::HudVersusState).Active())
        _uiContext.navigator->GotoState(GameStateId::HudVersusState);
}

RaceHud RaceScreens::ShowTimeTrialHud(TrackController& track, const MatchConfig& config, bool online) {
    // Has to precede HudOf, which looks for the controllers that entering the state creates.
    _uiContext.navigator->GotoState(GameStateId::HudTimeTrialState, HudParam(track, config, online));
    return HudOf(StateOf(GameStateId::HudTimeTrialState));
}

void RaceScreens::ShowTrackPreviewUI(const TrackData& track, const MatchConfig& config) {
    auto param = std::make_shared<PreviewStateParam>();
    param->trackName = track.trackTitle;
    param->gameMode = config.gameMode;
    param->numberOfLaps = config.numberOfLaps;
    _uiContext.navigator->GotoState(GameStateId::TrackPreview, param);
}

// The popup gets the handler as a bare pointer, so the handler must live as long as the popup uses
// it.
void RaceScreens::ShowControlsPopUp(std::shared_ptr<IHudInputController> hud, ACarInputHandler& handler) {
    _uiContext.popUpManager->ShowPopUp(
        _gameContext.factory->CreateControlsPopUp(false, std::move(hud), &handler));
}

void RaceScreens::DismissAllPopUps() {
    _uiContext.popUpManager->ClearStack();
}

void RaceScreens::ShowRaceFinished() {
    _uiContext.navigator->GotoState(GameStateId::RaceFinished);
}

void RaceScreens::ShowFinalPosition(int rank) {
    // The overlay exists only once its state has made it; a rank that comes earlier is dropped,
    // not stored.
    if (const auto overlay = StateOf(GameStateId::RaceFinished).FindController<RaceFinishedViewController>())
        overlay->ShowFinalPosition(rank);
}

void RaceScreens::ShowTimeTrialResults(const RaceState& state, const MatchConfig& config) {
    _uiContext.popUpManager->ShowPopUp(
        _gameContext.factory->CreateRaceOverTimeTrialPopUpController(state, config));
}

// Looks a state up without entering it. The cast is to a reference, so a state that is no
// AGameState throws std::bad_cast instead of giving null.
AGameState& RaceScreens::StateOf(GameStateId id) const {
    return dynamic_cast<AGameState&>(_uiContext.navigator->PeekState(id));
}

}  // namespace velkor
