#pragma once

#include "screens/race/tutorial/tutorial_script.h"

namespace velkor {

class ACarInputHandler;
class IHudInputController;
class IHudVersusController;

/// The script of the intro race, which hands the player the controls one by one.
class Tutorial final : public ATutorialScript {
public:
    Tutorial(const BuiltTrack& track, std::shared_ptr<HudTutorialController> hudTutorial)
        : ATutorialScript(track, std::move(hudTutorial)) {}

    void SetupFirstTutorial(std::shared_ptr<IHudInputController> hudInput, IHudVersusController& hudVersus);
    /// Takes away steering and brakes.
    void LocalPlayerSpawned(ACarInputHandler& handler);

    /// The curves reached so far.
    int CurveCount() const { return _curveCount; }

    int wallsHit = 0;

private:
    void ShowCurveTip();
    void ShowBrakeTip();
    void ShowControllerPopUp();
    void ShowRaceCoach();
    Routine EnableBrakeButton();
    /// Waits `delay` s, then asks for that game speed within `transition` s.
    Routine OnSetGameSpeedDelay(float delay, float speed, float transition);

    std::shared_ptr<IHudInputController> _hudInput;
    Ref<ACarInputHandler> _localPlayerHandler;
    Ref<SceneObject> _raceCoachGate;
    int _curveCount = 0;
};

}  // namespace velkor
