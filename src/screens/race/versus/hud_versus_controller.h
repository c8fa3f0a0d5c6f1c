/*
 * Declares the controller through which a race drives the versus HUD, most of it a thin layer that
 * forwards to the view. The members kept here are what the view lacks: the game context for
 * looking up flags, the cameras, and the player's abilities for checking a click.
 */
#pragma once

#include "screens/race/versus/hud_versus_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class GameCameraController;
class GameContext;

/// Lets a race drive the versus HUD, and reports the emoji and abilities that the player sends.
class HudVersusController final : public AViewController<HudVersusView>, public IHudVersusController {
public:
    HudVersusController(GameContext& gameContext, UIContext& uiContext)
        : AViewController(uiContext), _gameContext(gameContext) {}

    /// Without cameras there are no tags over the cars.
    void Setup(bool online, GameCameraController* cameraController);

    // Needs at least one button in the view; BuildHudVersusView adds three. The pointer stays the
    // view's own.
    Transform* FirstAbilityT() const override { return &_view->abilityButtons.front()->GetTransform(); }
    // A rank of 0 or less shows as a dash. The view also keeps the rank to choose which rows the
    // filtered list shows.
    void SetPositionText(int rank) override { _view->SetPositionText(rank); }
    void PlayerJoined(ClientId id, const std::string& name, int spawnSlot, UniqueId flagId,
                      Transform& carTransform, bool localPlayer) override;
    void PlayerLeft(ClientId id) override { _view->PlayerLeft(id); }
    void UpdateTagPos(ClientId id, int rank, float distance) override {
        _view->UpdateTagPos(id, rank, distance);
    }
    void UpdatePosList(ClientId id, int rank, UniqueId flagId, const std::string& playerName,
                       bool localPlayer) override;
    void UpdateTakeFlag(int rank, bool enable) override;
    void UpdateLatency(int rank, LatencyClass latency) override;
    // Repeating the current value does nothing, so this may be called often without restarting the
    // icon's pulse.
    void SetLag(bool hasLag) override { _view->SetLag(hasLag); }
    void StopAllTakeFlag() override;
    // Ids 0 to 3 have a sprite; any other shows none. A sender who is not in the race is ignored.
    void ShowEmoji(ClientId sender, int emojiId) override { _view->ShowEmoji(sender, emojiId); }
    void ShowAbility(ClientId sender, const AbilityData& ability) override {
        _view->ShowAbility(sender, ability);
    }
    void SetupAbilities(std::shared_ptr<PlayerAbilities> playerAbilities) override;
    void Hide() override { _view->SetVisible(false); }
    void Show() override { _view->SetVisible(true); }
    // The two flags are independent: state shows the ability buttons, energyBar the bar and its
    // floating texts. The tutorial's first real race passes false and true.
    void SetAbilitiesState(bool state, bool energyBar) override {
        _view->SetAbilitiesState(state, energyBar);
    }
    void SetDisableAbilities(bool disable) override;
    // From then on the list is cut to the places near the player. With six racers, a player in 1st
    // sees 1 to 3, in 4th sees 3 to 5, and in 6th sees 4 to 6.
    void StartFilterPosList() override { _view->StartFilterPosList(); }
    // Starts the view's ten-second count to the end of the race, provided the view is live.
    void ShowFirstPlayerFinished() override { _view->ShowFirstPlayerFinished(); }
    void ForceBarPulse() override { _view->ForceBarPulse(); }
    void ShowPhotoFinishPanel() override { _view->ShowPhotoFinishPanel(); }

    // The car and the camera show these effects, and the set-up has decided on the chat button.
    void AffectedByNitro(bool, const AbilityData&) override {}
    void AffectedBySpikes(bool, const AbilityData&) override {}
    void AffectedByEMP(bool, const AbilityData&) override {}
    void ShowChatButton(bool) override {}

private:
    void RegisterViewEvents() override;
    void ToggleEmojiPanel();
    TagCamera ActiveCamera() const;
    const std::string& FlagSprite(UniqueId flagId) const;

    GameContext& _gameContext;
    // Empty when Setup was given no cameras, so it is tested before use.
    Ref<GameCameraController> _cameraController;
    // Null until SetupAbilities, and shared with the view.
    std::shared_ptr<PlayerAbilities> _playerAbilities;
};

}  // namespace velkor
