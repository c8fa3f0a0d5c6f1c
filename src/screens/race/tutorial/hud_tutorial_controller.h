#pragma once

#include "screens/race/tutorial/hud_tutorial_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class GameContext;
class IFTUEGameplayAnalytics;

/// The tutorial's overlay. Every versus HUD has one, which shows nothing until it is asked for a tip.
class HudTutorialController final : public AViewController<HudTutorialView> {
public:
    using ControlChosen = std::function<void(ControlType oldControl, ControlType newControl)>;

    HudTutorialController(GameContext& gameContext, UIContext& uiContext)
        : AViewController(uiContext), _gameContext(gameContext) {}

    void Setup(const HudTutorialModel& hud);

    void ShowWelcomeMessage() { _view->ShowWelcomeMessage(); }
    void ShowSpeedTip();
    /// Curves count from 0. The first is a lesson, and the others get a hint.
    void ShowCurveTip(int curveCount);
    void ShowBrakeGameplayTip() { _view->ShowBrakeGameplayTip(); }
    void ShowMiniGameTip() { _view->ShowMiniGameTip(); }
    void ShowBrakeTip(const HUDBrakeAssist& brakeAssist, Transform* button);
    /// Offers the selected scheme and one other.
    void ShowControllerPopUp(ControlChosen onDismiss);
    /// Reports that no choice was offered.
    void NoShowControlPopup();
    void ShowRaceCoach() { _view->ShowRaceCoach(); }

    void ShowRaceCoachAfterName() { _view->ShowRaceCoachAfterName(); }
    void ShowEnergyTip();
    void ShowEnergyBuildingTip() { _view->ShowEnergyBuildingTip(); }
    /// `onShowAbility` runs once the player has read the first page.
    void ShowNitroTip(Transform* button, std::function<void()> onShowAbility);
    void ShowFinishFirstLapTip() { _view->ShowFinishFirstLapTip(); }

    bool WelcomeTipEnded() const { return _welcomeTipEnded; }
    bool ControlSelected() const { return _controlSelected; }

    Event<float, float> EventSetGameSpeed;  ///< 1 is normal; the seconds to get there
    Event<> OnIntroFinished;

private:
    void RegisterViewEvents() override;
    void ApplyControl(ControlType type);
    ControlType SelectedControl() const;
    IFTUEGameplayAnalytics& Analytics() const;

    GameContext& _gameContext;
    std::shared_ptr<IHudInputController> _input;
    ControlChosen _onControlChosen;
    bool _welcomeTipEnded = false;
    bool _controlSelected = false;
};

}  // namespace velkor
