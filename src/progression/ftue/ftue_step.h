#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/economy/rewards.h"
#include "data/game_state_id.h"
#include "engine/core/cancellation.h"
#include "engine/core/text_format.h"
#include "foundation/async/cancelable_wait.h"
#include "ui/framework/game_state.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class AGameState;
class GameContext;
class IFTUEViewGadgetFactory;
class IGameState;
class IViewController;
class UIRect;
struct FTUEContext;
struct UIContext;

/// One thing that a new player is taught. A step is completed once, for good: `Completed` reads the profile.
class IFTUEStep {
public:
    virtual ~IFTUEStep() = default;

    virtual std::string Key() const = 0;
    virtual bool Completed() const = 0;
    virtual void RegisterEvents() = 0;
    virtual void UnregisterEvents() = 0;
    virtual void Dispose() = 0;
    virtual void Complete() = 0;
    virtual void Skip() = 0;
};

/// Runs at the application's entry point.
class IFTUEEntryStep : public virtual IFTUEStep {
public:
    virtual bool Ready() = 0;
    virtual void Execute() = 0;
};

/// Runs when a game state has been presented. `param` is that of the top stack entry when it is this state.
class IFTUENavigationStep : public virtual IFTUEStep {
public:
    virtual bool Ready(IGameState& state, const StateParam& param) = 0;
    virtual void Execute(IGameState& state, const StateParam& param) = 0;
};

/// Runs when a popup has been shown.
class IFTUEPopUpStep : public virtual IFTUEStep {
public:
    virtual bool Ready(IViewController& popUp) = 0;
    virtual void Execute(IViewController& popUp) = 0;
};

/// What every step is made with; the shell makes it before each parse of the configuration.
struct AFTUEStepDependencies {
    AFTUEStepDependencies(FTUEContext& ftueContext, GameContext& gameContext, UIContext& uiContext,
                          IFTUEViewGadgetFactory* viewFactory)
        : FtueContext(ftueContext),
          GameContext(gameContext),
          UiContext(uiContext),
          ViewFactory(viewFactory) {}

    FTUEContext& FtueContext;
    velkor::GameContext& GameContext;
    velkor::UIContext& UiContext;
    IFTUEViewGadgetFactory* ViewFactory;  ///< null where nothing is drawn
};

/// The mechanics that every step shares: completion on the profile and the server, analytics, rewards, the
/// one blocker on screen, and the wait that a step's walk through a screen is held at.
class AFTUEStep : public virtual IFTUEStep {
public:
    static constexpr std::string_view ftueColorTagBegin = "<ftue-meta>";
    static constexpr std::string_view ftueColorTagEnd = "</ftue-meta>";
    static constexpr std::string_view ftueColorBegin = "<b><color=#00C3EE>";
    static constexpr std::string_view ftueColorEnd = "</color></b>";

    explicit AFTUEStep(const AFTUEStepDependencies& dependencies);

    bool Completed() const final;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
    /// Ends the pending wait, which then stops its walk-through without showing anything more.
    void Dispose() override;
    /// Finishes the step, reports it if its rule let it be done, and tells the controller.
    void Complete() override;
    /// Finishes the step, without a report.
    void Skip() override;

protected:
    /// Marks the step done and pays what the configuration lists for it, here and on the server (unawaited),
    /// by the one rule that does both; then lets go of what it follows.
    void FinishStep();
    /// Pays the step's rewards before it is done, as a step that covers what it asks the player to buy does.
    void PayRewards();
    /// Sends the step's completion to analytics, once the record holds the step done.
    void ReportCompletion();
    void AchievedLocation(const std::string& location);

    /// The text of `key` with its "{0}" items filled in, as every step shows it.
    static std::string GetLocalizedString(std::string_view key);
    template <class First, class... Rest>
    static std::string GetLocalizedString(std::string_view key, const First& first, const Rest&... rest) {
        return FormatTextOrRaw(GetLocalizedString(key),
                               std::array{FormatArgument(first), FormatArgument(rest)...});
    }

    /// Ends when the predicate holds (true) or `Dispose` cancels it (false). Each new wait replaces the one
    /// that `Dispose` reaches.
    CancelableWaitUntilTask GetWaitUntilTrue(std::function<bool()> predicate);
    /// The same until `pressed` is set, which a blocker's press does.
    CancelableWaitWhileTask GetWaitWhileBlockNotPressed(std::shared_ptr<const bool> pressed);

    /// Some trophy-road reward is uncollected and within reach, counting the trophies of a race just finished
    /// that are still waiting to be applied.
    bool TrophyRoadRewardAvailable() const;

    /// Whether `state` is the navigator's state of that id.
    bool IsState(IGameState& state, GameStateId id) const;
    /// The state's first controller of that type, or null.
    template <class TController, class TScreen = AGameState>
    static std::shared_ptr<TController> FindController(IGameState& state) {
        auto* screen = dynamic_cast<TScreen*>(&state);
        return screen ? screen->template FindController<TController>() : nullptr;
    }

    /// Through the context's one holder of the blocker on screen.
    void PresentBlocker(std::shared_ptr<IViewController> blocker);
    /// A gadget of the factory, which is also a view controller.
    template <class TGadget>
        requires(!std::is_convertible_v<TGadget*, IViewController*>)
    void PresentBlocker(const std::shared_ptr<TGadget>& gadget) {
        PresentBlocker(std::dynamic_pointer_cast<IViewController>(gadget));
    }
    void DismissBlocker();
    /// Dismisses `own` only; see `FTUEContext::DismissTutorialView`.
    void DismissBlocker(const std::weak_ptr<IViewController>& own);
    /// Whether the player's tutorial record holds that step; false while there is no record.
    bool StepFinished(std::string_view key) const;
    /// How much of that currency the step pays, by the rule that pays it, so that its message can name what
    /// arrives.
    int Paid(UniqueId currency) const;
    void PointHandAt(UIRect& target);
    void HideHand();

    FTUEContext& _ftueContext;
    GameContext& _gameContext;
    UIContext& _uiContext;
    IFTUEViewGadgetFactory* _viewFactory;
    std::unique_ptr<CancellationSource> _cancellationTokenSource;  ///< of the newest wait
};

}  // namespace velkor
