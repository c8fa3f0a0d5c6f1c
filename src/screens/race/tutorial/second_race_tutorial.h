#pragma once

#include "screens/race/tutorial/tutorial_script.h"

namespace velkor {

class IHudVersusController;

/// The script of the first real race, which teaches energy and nitro.
class SecondRaceTutorial final : public ATutorialScript {
public:
    SecondRaceTutorial(const BuiltTrack& track, std::shared_ptr<HudTutorialController> hudTutorial)
        : ATutorialScript(track, std::move(hudTutorial)) {}

    void SetupSecondTutorial(std::shared_ptr<IHudVersusController> hudVersus);

private:
    void ShowEnergyTip();
    void ShowNitroTip();

    std::shared_ptr<IHudVersusController> _hudVersus;
    Ref<SceneObject> _finishFirstLapGate;
};

}  // namespace velkor
