/*
 * Hands the cheat groups the game's contexts, which they keep as plain pointers, so the contexts
 * must outlive the groups. The steering group also copies the left-right calibration into its own
 * fields, so a tester's edits leave the shared data unchanged.
 */
#include "screens/debug/cheats_containers.h"

#include "data/input/input_calibration_data.h"
#include "screens/game/game_context.h"

namespace velkor {

void CheatsContainerBase::SetDependencies(GameContext& game, UIContext& ui, FTUEContext& ftue) {
    gameContext = &game;
    uiContext = &ui;
    ftueContext = &ftue;
}

void GameplayInputCheatsContainer::SetDependencies(GameContext& game, UIContext& ui, FTUEContext& ftue) {
    CheatsContainerBase::SetDependencies(game, ui, ftue);
    _inputData = game.inputCalibration;
    // Without a calibration the fields keep their zeros.
    if (_inputData) SetLeftRightInternal(_inputData->leftRightData);
}

void GameplayInputCheatsContainer::SetLeftRightInternal(const InputLeftRightCalibrationData& data) {
    _leftRightInputCurveIndex = data.CurrentCurveIndex();
    _leftRightSingleInputMaxTime = data.singleInputMaxTime;
    _leftRightBothInputMaxTime = data.bothInputMaxTime;
    _leftRightNoInputMaxTime = data.noInputMaxTime;
}

}  // namespace velkor
