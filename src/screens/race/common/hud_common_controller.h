/*
 * Presents the common HUD to the race as an interface, so that race code can drive it without
 * knowing the view. Nearly all calls are handed straight on to the view or one of its widgets, and
 * the view keeps the state that goes with them. What the controller holds itself is the way out of
 * the race: the question put to the player and its wording.
 */
#pragma once

#include "race/presentation/race_display.h"
#include "screens/race/common/hud_common_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class GameContext;
class TrackController;

/// Lets a race drive the common HUD, and lets the player give up.
class HudCommonController final : public AViewController<HudCommonView>, public IHudCommonController {
public:
    // Text keys, not texts: AskToGiveUp localizes them when it builds the pop-up.
    static constexpr const char* GiveUpTitle = "give_up.title";
    static constexpr const char* GiveUpMsg = "give_up.message";
    static constexpr const char* GiveUpYes = "give_up.yes";
    static constexpr const char* GiveUpNo = "give_up.no";

    HudCommonController(GameContext& gameContext, UIContext& uiContext)
        : AViewController(uiContext), _gameContext(gameContext) {
        // Ties the controller's closing to the dismissal of its view.
        Dismissed.Connect([this] { OnClosed(); });
    }

    void Setup(const TrackController& track, int numberOfLaps, HUDAudioPlayer* hudAudioPlayer);
    /// What giving up costs, as a text key: a race that ranks nobody has no last place to warn of.
    void SetGiveUpMessage(std::string key) { _giveUpMessage = std::move(key); }

    void RecreateMinimap(std::span<const Vector3> points) override { _view->minimap->CreateMinimap(points); }
    void SetSpeedText(float metresPerSecond) override { _view->SetSpeedText(metresPerSecond); }
    void SetTimerText(float time) override { _view->SetTimerText(time); }
    void SetLastLapText(float time) override { _view->SetLastLapText(time); }
    void SetBestLapText(float time) override { _view->SetBestLapText(time); }
    void SetLaps(int lap, int lapTotal, bool show) override { _view->SetLaps(lap, lapTotal, show); }
    // The view remembers a tutorial once this is called: the settings button then stays hidden,
    // even after a later SetRaceHud.
    void SetTutorialHud(bool enableBack) override { _view->SetTutorialHud(enableBack); }
    void SetCountdownHud(bool enableBack) override { _view->SetCountdownHud(enableBack); }
    void SetRaceHud(bool enableBack) override { _view->SetRaceHud(enableBack); }
    // The three HUD layouts switch the minimap on again, so a call to HideMinimap has to come
    // after them to last.
    void ShowMinimap() override { _view->minimap->SetVisible(true); }
    void HideMinimap() override { _view->minimap->SetVisible(false); }
    void ShowLapTip(int lap, int lapTotal) override { _view->ShowLapTip(lap, lapTotal); }
    // A new call replaces a countdown that is still running.
    void StartCountDown(float time, bool showAssistTip) override {
        _view->StartCountDown(time, showAssistTip);
    }
    void ShowFinishedPanel() override { _view->finishedPanel->SetActive(true); }
    void PlayerLeft() override { _view->minimap->PlayerLeft(); }
    void UpdatePlayerPos(Vector3 position, bool isLocalPlayer, int opponentIndex) override;
    // The view also hides this panel by itself when the first count appears.
    void SetWaitingPanelState(bool state) override { _view->waitingPanel->SetActive(state); }
    void Hide() override { _view->SetVisible(false); }
    void Show() override { _view->SetVisible(true); }

private:
    void RegisterViewEvents() override;
    void AskToGiveUp();

    // Held by reference, so the context must outlive the controller.
    GameContext& _gameContext;
    // The default for races that do not call SetGiveUpMessage.
    std::string _giveUpMessage = GiveUpMsg;
};

}  // namespace velkor
