#pragma once

#include <memory>

#include "data/game_state_id.h"

namespace velkor {

class IFTUEStep;
class IFTUEViewGadgetFactory;
class ITutorialHandController;
class IViewController;

/// Leads a new player through the first-time steps. The shell makes one on every connection, and tells it
/// where the player has got to.
class IFTUEController {
public:
    virtual ~IFTUEController() = default;

    /// The last step of start-up. False leaves the shell to load the menu.
    virtual bool OnAppEntryPoint() = 0;
    virtual void OnPopUpEntryPoint(IViewController& popUp) = 0;
    /// After a state has been presented and no popup covers it.
    virtual void RefreshNavigationSteps(GameStateId state) = 0;
    /// After the reconnect that made this controller has raised `OnResync`.
    virtual void OnReconnect() = 0;
    /// Before a connection pass replaces it.
    virtual void Dispose() = 0;
    /// Completes every step, paying its rewards, and starts the game again as a player who has seen them.
    virtual void SkipAllSteps() = 0;
    /// The same for the steps under way.
    virtual void SkipCurrentStep() = 0;
    virtual void OnStepCompleted(IFTUEStep& step) = 0;
};

/// Steps nowhere: the menu loads at once.
class NullFTUEController final : public IFTUEController {
public:
    bool OnAppEntryPoint() override { return false; }
    void OnPopUpEntryPoint(IViewController&) override {}
    void RefreshNavigationSteps(GameStateId) override {}
    void OnReconnect() override {}
    void Dispose() override {}
    void SkipAllSteps() override {}
    void SkipCurrentStep() override {}
    void OnStepCompleted(IFTUEStep&) override {}
};

/// The first-time flow's objects. The steps done are the profile's (`PrivateProfile::ftueProfile`), and the
/// provider is among the connection's `Providers`.
struct FTUEContext {
    std::shared_ptr<IFTUEController> controller = std::make_shared<NullFTUEController>();
    IFTUEViewGadgetFactory* viewFactory = nullptr;  ///< the game's factory, once it makes the gadgets
    /// Null once every step is completed.
    std::shared_ptr<ITutorialHandController> tutorialHandController;

    /// The one blocker on screen, or null.
    const std::shared_ptr<IViewController>& TutorialViewController() const { return _tutorialViewController; }
    /// Dismisses the blocker held, then presents this one and holds it: two steps ready on one screen must
    /// not leave the first one's blocker on screen with nothing to close it.
    void PresentTutorialView(std::shared_ptr<IViewController> blocker);
    /// Dismisses the blocker held, if any.
    void DismissTutorialView();
    /// Dismisses `own` only, and lets go of it if it is the one held: a late press on a step's blocker must
    /// not close the blocker of the step that came after it.
    void DismissTutorialView(const std::shared_ptr<IViewController>& own);

private:
    std::shared_ptr<IViewController> _tutorialViewController;
};

}  // namespace velkor
