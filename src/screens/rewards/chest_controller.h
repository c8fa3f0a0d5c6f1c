#pragma once

#include <deque>
#include <vector>

#include "data/economy/rewards.h"
#include "screens/game/game_state.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller.h"
#include "screens/rewards/chest_view.h"
#include "screens/rewards/rewards_summary.h"

namespace velkor {

class ConfigDatabase;
class RewardController;

/// Opens chests one after another, each through the server, and deals out what they hold. It ends on the
/// rewards summary, which applies them.
class ChestController final : public ViewController<ChestView> {
public:
    ChestController(GameContext& gameContext, UIContext& uiContext, std::vector<UniqueId> chests,
                    RewardsContinuation onContinue);

    const std::deque<UniqueId>& Chests() const { return _chests; }
    const std::deque<Reward>& RewardsQueue() const { return _rewardsQueue; }
    const std::vector<Reward>& SummaryRewards() const { return _summaryRewards; }
    const RewardsContinuation& OnContinue() const { return _onContinue; }

    void Present(bool wasOnScreen) override;

private:
    ChestViewModel GetViewModel() override { return {}; }
    void RegisterViewEvents() override;
    void OnResync() override;

    Task<> RequestOpenChest();
    void OnCloseErrPopup();
    void OnClick();
    void OpenChest();
    bool ShowNextReward();
    /// Before the view is reset, which destroys the cards.
    void DismissCards();
    void ShowSummary();
    void OnCompleteShakeAnimation();

    std::deque<UniqueId> _chests;  ///< still to open, the next first
    std::deque<Reward> _rewardsQueue;
    std::vector<Reward> _summaryRewards;                    ///< shown so far, in order
    std::vector<std::shared_ptr<RewardController>> _cards;  ///< of the chest on screen
    RewardsContinuation _onContinue;
    /// What the server handed out since the profile was last loaded; the rest is in the profile already.
    bool _clickedWhileWaiting = false;  ///< never cleared: later chests open by themselves too
    bool _requesting = false;
    bool _opening = false;  ///< the chest's opening animation is under way; a view reset keeps it going
    int _count = 0;         ///< failed open requests on this screen
};

/// The chest opening screen. It requires its `Params`.
class ChestState final : public AGameState {
public:
    using Params = ChestStateParam;
    using AGameState::AGameState;

private:
    void SetupDependencies() override {}
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
