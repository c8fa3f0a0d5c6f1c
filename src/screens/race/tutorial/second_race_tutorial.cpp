/*
 * Ties the energy, nitro and lap tips to gates on the track, and switches the HUD's abilities
 * along with them. The lap gate is off until the nitro gate has been reached.
 */
#include "screens/race/tutorial/second_race_tutorial.h"

#include "car/presentation/versus_display.h"
#include "screens/race/tutorial/hud_tutorial_controller.h"
#include "screens/race/tutorial/tutorial_gates.h"

namespace velkor {

void SecondRaceTutorial::SetupSecondTutorial(std::shared_ptr<IHudVersusController> hudVersus) {
    _hudVersus = std::move(hudVersus);
    _hudVersus->SetAbilitiesState(false, true);

    const TutorialGates gates = TutorialGates::Load();
    AddGate(gates.energy, [this] { ShowEnergyTip(); });
    AddGate(gates.energyBuilding, [this] { _hudTutorial->ShowEnergyBuildingTip(); });
    AddGate(gates.nitro, [this] { ShowNitroTip(); });
    _finishFirstLapGate = AddGate(gates.finishFirstLap, [this] { _hudTutorial->ShowFinishFirstLapTip(); });
    _finishFirstLapGate->SetActive(false);
}

void SecondRaceTutorial::ShowEnergyTip() {
    _hudTutorial->ShowEnergyTip();
    _hudVersus->ForceBarPulse();
}

void SecondRaceTutorial::ShowNitroTip() {
    // The callback holds its own share of the HUD, so it doesn't depend on this script still
    // existing when the first page has been read.
    _hudTutorial->ShowNitroTip(_hudVersus->FirstAbilityT(),
                               [hud = _hudVersus] { hud->SetAbilitiesState(true, true); });
    _finishFirstLapGate->SetActive(true);
}

}  // namespace velkor
