#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "progression/ftue/ftue_steps.h"
#include "screens/game/ftue_context.h"

namespace velkor {

/// Runs the first-time steps of one connection: at each moment that the shell reports, every ready step
/// that is not completed is executed.
class FTUEController final : public IFTUEController {
public:
    FTUEController(FTUEContext& ftueContext, UIContext& uiContext, IFTUEViewGadgetFactory* factory,
                   const FTUESteps& steps, std::function<void()> loadMenu);

    bool OnAppEntryPoint() override;
    void OnPopUpEntryPoint(IViewController& viewController) override;
    void RefreshNavigationSteps(GameStateId state) override;
    void OnReconnect() override;
    /// Also ends the waits of steps that completed while they waited.
    void Dispose() override;
    void SkipAllSteps() override;
    void SkipCurrentStep() override;
    void OnStepCompleted(IFTUEStep& step) override;

    /// Steps executed and not yet completed.
    size_t ActiveStepCount() const { return _activeSteps.size(); }

private:
    void Activate(IFTUEStep& step);
    void CreateTutorialHandInternal();
    /// Each step object once.
    std::vector<IFTUEStep*> AllSteps() const;
    void RunAppLoad();

    std::set<IFTUEStep*> _activeSteps;
    /// Every step ever executed: `Dispose` reaches those that completed with a wait pending.
    std::set<IFTUEStep*> _executedSteps;
    FTUEContext& _ftueContext;
    FTUESteps::NavigationStepMap _navigationSteps;
    FTUESteps::EntryStepList _entrySteps;
    FTUESteps::PopUpStepList _popUpSteps;
    IFTUEViewGadgetFactory* _factory;
    UIContext& _uiContext;
    std::function<void()> _loadMenu;
};

}  // namespace velkor
