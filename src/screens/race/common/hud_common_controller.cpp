/*
 * Connects the common race HUD to the game around it. The factory makes the controller and sets it
 * up from the track, the config and the preferences; after that, the race's calls pass through to
 * the view. In the other direction, the view's back button leads to a confirmation, and a yes
 * loads the menu.
 */
#include "screens/race/common/hud_common_controller.h"

#include "data/config_database.h"
#include "foundation/text/localizer.h"
#include "screens/game/app_root.h"
#include "screens/game/view_controller_factory.h"
#include "screens/popups/confirmation_pop_up_controller.h"
#include "services/preferences/velkor_app_preferences.h"
#include "track/track_controller.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

namespace {

/// A race given up pays nothing: neither side settles it.
void GiveUp(GameContext& game) {
    game.app->LoadMenu({.withTransition = true});
}

}  // namespace

auto ViewControllerFactory::CreateHudCommonController(const TrackController& track, int numberOfLaps,
                                                      HUDAudioPlayer* hudAudioPlayer) const
    -> Made<HudCommonController> {
    auto controller = Make<HudCommonController>();
    // Callers of the factory get a controller whose view is already filled, so they need not call
    // Setup themselves.
    controller->Setup(track, numberOfLaps, hudAudioPlayer);
    return controller;
}

void HudCommonController::Setup(const TrackController& track, int numberOfLaps,
                                HUDAudioPlayer* hudAudioPlayer) {
    _view->Setup({.minimapPoints = track.CentarPath(),
                  .totalLaps = numberOfLaps,
                  .showLaps = track.IsCircuit(),
                  .assistConfig = _gameContext.configDatabase->GetAssistConfig(),
                  .velkorPreferences = *_gameContext.preferences,
                  .hudAudioPlayer = hudAudioPlayer});
}

void HudCommonController::UpdatePlayerPos(Vector3 position, bool isLocalPlayer, int opponentIndex) {
    // The local player has a marker of its own, so opponentIndex counts for the others alone.
    if (isLocalPlayer) {
        _view->minimap->SetPlayerPos(position);
    } else {
        _view->minimap->SetEnemyPos(position, opponentIndex);
    }
}

void HudCommonController::RegisterViewEvents() {
    // The subscriptions are kept in _subscriptions, so their lifetime follows that collection.
    _subscriptions += _view->OnConfigClicked.Subscribe([this] { OnControlsPopUpClicked(); });
    _subscriptions += _view->OnBackClicked.Subscribe([this] { AskToGiveUp(); });
}

void HudCommonController::AskToGiveUp() {
    // The texts are looked up when the player asks, so a message key set during the race still
    // applies to the next question.
    _uiContext.popUpManager->ShowPopUp(_gameContext.factory->CreateConfirmationPopUp(
        LocalizedText(GiveUpTitle), LocalizedText(_giveUpMessage), LocalizedText(GiveUpYes),
        LocalizedText(GiveUpNo), [&game = _gameContext](bool confirmed) {
            // The callback holds the game context and not this controller, so the answer does not
            // depend on the controller still being there. A no changes nothing.
            if (confirmed) GiveUp(game);
        }));
}

}  // namespace velkor
