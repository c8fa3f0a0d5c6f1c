/*
 * Chooses which tutorial steps run and tracks them until teardown. App entry, a state refresh and
 * a popup each walk their own list and execute the steps that are ready and not completed.
 * Activate records a step in two sets: completion removes it from the active one, while the
 * executed one keeps it until Dispose. Both ways of skipping end in that same teardown, then enter
 * the app again.
 */
#include "progression/ftue/ftue_controller.h"

#include <algorithm>

#include "progression/ftue/tutorial_gadgets.h"
#include "screens/game/ftue_view_gadget_factory.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/framework/ui_context.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

FTUEController::FTUEController(FTUEContext& ftueContext, UIContext& uiContext,
                               IFTUEViewGadgetFactory* factory, const FTUESteps& steps,
                               std::function<void()> loadMenu)
    : _ftueContext(ftueContext),
      _navigationSteps(steps.NavigationSteps()),
      _entrySteps(steps.EntrySteps()),
      _popUpSteps(steps.PopUpSteps()),
      _factory(factory),
      _uiContext(uiContext),
      _loadMenu(std::move(loadMenu)) {
    // Done in the body because it reads the factory and the step lists, which the initialisers
    // have set by then.
    CreateTutorialHandInternal();
}

void FTUEController::Activate(IFTUEStep& step) {
    // A step executed on two screens before it completes is inserted only once, so its events are
    // registered once.
    if (_activeSteps.insert(&step).second) step.RegisterEvents();
    _executedSteps.insert(&step);
}

bool FTUEController::OnAppEntryPoint() {
    bool executed = false;
    // A copy: a step's completion may run the entry point again while this one is walking the list.
    const auto steps = _entrySteps;
    for (const auto& step : steps) {
        // Tested as the walk reaches each step, so one that was completed or made ready by an
        // earlier step is judged by its present state.
        if (step->Completed() || !step->Ready()) continue;
        Activate(*step);
        step->Execute();
        executed = true;
    }
    return executed;
}

void FTUEController::RefreshNavigationSteps(GameStateId state) {
    const auto found = _navigationSteps.find(state);
    if (found == _navigationSteps.end() || !_uiContext.navigator) return;
    const auto steps = found->second;
    for (const auto& step : steps) {
        // Read again for each step, since an earlier step's Execute may have changed what the
        // navigator holds.
        IGameState& stateObject = _uiContext.navigator->PeekState(state);
        const StateParam param = _uiContext.navigator->PeekStateParam(state);
        if (step->Completed() || !step->Ready(stateObject, param)) continue;
        Activate(*step);
        step->Execute(stateObject, param);
    }
}

void FTUEController::OnPopUpEntryPoint(IViewController& viewController) {
    const auto steps = _popUpSteps;
    for (const auto& step : steps) {
        if (step->Completed() || !step->Ready(viewController)) continue;
        Activate(*step);
        step->Execute(viewController);
    }
}

void FTUEController::OnReconnect() {
    // A popup on show takes precedence, and the steps of the state beneath it are then not
    // refreshed.
    if (_uiContext.popUpManager && _uiContext.popUpManager->IsShowing()) {
        OnPopUpEntryPoint(*_uiContext.popUpManager->Peek());
    } else if (_uiContext.navigator) {
        RefreshNavigationSteps(static_cast<GameStateId>(_uiContext.navigator->CurrentState().value));
    }
}

void FTUEController::OnStepCompleted(IFTUEStep& step) {
    _activeSteps.erase(&step);
}

void FTUEController::Dispose() {
    for (IFTUEStep* step : std::exchange(_activeSteps, {})) step->UnregisterEvents();
    // Completed steps may still wait on a screen that a reconnect is about to replace.
    for (IFTUEStep* step : std::exchange(_executedSteps, {})) step->Dispose();
    _ftueContext.DismissTutorialView();
    if (const auto hand = std::exchange(_ftueContext.tutorialHandController, nullptr)) hand->Dismiss();
}

void FTUEController::SkipAllSteps() {
    // A step listed under several states is skipped once, since skipping completes it.
    for (IFTUEStep* step : AllSteps())
        if (!step->Completed()) step->Skip();
    // The skipped steps must not also be unregistered by Dispose, which still disposes of every
    // step executed.
    _activeSteps.clear();
    Dispose();
    CreateTutorialHandInternal();
    RunAppLoad();
}

void FTUEController::SkipCurrentStep() {
    // The set is emptied before the walk because skipping completes a step, and OnStepCompleted
    // erases from the member. Erasing from the set being walked would invalidate the loop's
    // iterator.
    for (IFTUEStep* step : std::exchange(_activeSteps, {})) step->Skip();
    Dispose();
    // Dispose has dismissed the old hand, and the steps still open need a new one.
    CreateTutorialHandInternal();
    RunAppLoad();
}

void FTUEController::RunAppLoad() {
    // The menu loads only when no entry step was executed, so a race that has just started is not
    // covered by it.
    if (!OnAppEntryPoint() && _loadMenu) _loadMenu();
}

void FTUEController::CreateTutorialHandInternal() {
    // Two objects of one key complete together, so any of them tells.
    const std::vector<IFTUEStep*> steps = AllSteps();
    // With no steps at all the test also holds, so no hand is made and the context's pointer stays
    // null.
    if (!_factory || std::ranges::all_of(steps, &IFTUEStep::Completed)) return;
    _ftueContext.tutorialHandController = _factory->CreateTutorialHand();
}

std::vector<IFTUEStep*> FTUEController::AllSteps() const {
    std::vector<IFTUEStep*> steps;
    const auto add = [&](IFTUEStep& step) {
        if (std::ranges::find(steps, &step) == steps.end()) steps.push_back(&step);
    };
    for (const auto& step : _entrySteps) add(*step);
    for (const auto& [state, listed] : _navigationSteps)
        for (const auto& step : listed) add(*step);
    for (const auto& step : _popUpSteps) add(*step);
    return steps;
}

}  // namespace velkor
