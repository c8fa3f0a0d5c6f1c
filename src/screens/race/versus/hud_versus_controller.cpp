/*
 * Stands between the race and the versus view: calls from the race are passed down with flag ids
 * turned into sprites and the camera into a TagCamera, and clicks in the view come back up as
 * OnEmojiSent and OnAbilitySent. Setup stores the camera controller that RegisterViewEvents and
 * ActiveCamera depend on, and SetupAbilities must run before an ability is clicked.
 */
#include "screens/race/versus/hud_versus_controller.h"

#include "car/abilities/player_abilities.h"
#include "data/config_database.h"
#include "graphics/cameras/game_camera_controller.h"
#include "screens/game/view_controller_factory.h"

namespace velkor {

auto ViewControllerFactory::CreateHudVersusController(bool online,
                                                      GameCameraController* cameraController) const
    -> Made<HudVersusController> {
    auto controller = Make<HudVersusController>();
    controller->Setup(online, cameraController);
    return controller;
}

void HudVersusController::Setup(bool online, GameCameraController* cameraController) {
    _cameraController = cameraController;
    _view->Setup({.online = online});
}

void HudVersusController::RegisterViewEvents() {
    _subscriptions += _view->OnShowEmojiClicked.Subscribe([this] { ToggleEmojiPanel(); });
    _subscriptions += _view->OnEmojiClicked.Subscribe([this](int emojiId) {
        // Sending an emoji also closes the panel, by the same toggle that opened it.
        OnEmojiSent(emojiId);
        ToggleEmojiPanel();
    });
    _subscriptions += _view->OnAbilityClicked.Subscribe([this](int slot) {
        // The click is checked against the player's abilities first, so one that cannot be used
        // now is not sent. The view's Setup hides the buttons, and it later shows no more of them
        // than SetupAbilities counted.
        if (_playerAbilities->CanUseAbilityClient(slot)) OnAbilitySent(slot);
    });
    // Tags follow camera changes only if Setup has stored a controller before this runs.
    if (!_cameraController) return;
    _subscriptions += _cameraController->EventActiveCameraChanged.Subscribe(
        [this] { _view->CameraChanged(ActiveCamera()); });
}

void HudVersusController::PlayerJoined(ClientId id, const std::string& name, int spawnSlot, UniqueId flagId,
                                       Transform& carTransform, bool localPlayer) {
    // Spawn slots count from 0 and the places on the tags from 1, so slot 0 shows as 1.
    _view->PlayerJoined(id, name, spawnSlot + 1, FlagSprite(flagId), carTransform, localPlayer,
                        ActiveCamera());
}

void HudVersusController::UpdatePosList(ClientId id, int rank, UniqueId flagId, const std::string& playerName,
                                        bool localPlayer) {
    _view->UpdatePosList(id, rank, FlagSprite(flagId), playerName, localPlayer);
}

void HudVersusController::UpdateTakeFlag(int rank, bool enable) {
    // RowOf gives null for a rank outside the list, such as 0, and the call is then ignored.
    if (PositionTag* row = _view->RowOf(rank)) row->TakeFlag(enable);
}

void HudVersusController::UpdateLatency(int rank, LatencyClass latency) {
    if (PositionTag* row = _view->RowOf(rank)) row->UpdateLatency(latency);
}

void HudVersusController::StopAllTakeFlag() {
    for (const auto& row : _view->posTags) row->StopTakeFlagAnimation();
}

void HudVersusController::SetupAbilities(std::shared_ptr<PlayerAbilities> playerAbilities) {
    _playerAbilities = std::move(playerAbilities);
    // Passes the member, since the parameter is empty after the move.
    _view->SetupAbilities(_playerAbilities);
}

void HudVersusController::SetDisableAbilities(bool disable) {
    for (const auto& button : _view->abilityButtons) button->SetDisable(disable);
}

void HudVersusController::ToggleEmojiPanel() {
    _view->emojisPanel->SetActive(!_view->emojisPanel->IsActive());
}

TagCamera HudVersusController::ActiveCamera() const {
    // Without cameras the tags get a default TagCamera.
    if (!_cameraController) return {};
    const ICamera& rig = _cameraController->GetActiveCamera();
    return {rig.GetCamera(), rig.CarCameraDistance(), _cameraController->ActiveType()};
}

const std::string& HudVersusController::FlagSprite(UniqueId flagId) const {
    return _gameContext.configDatabase->GetFlag(flagId)->sprite;
}

}  // namespace velkor
