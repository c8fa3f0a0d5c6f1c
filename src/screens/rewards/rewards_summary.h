#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "data/economy/rewards.h"
#include "engine/animation/tween.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/text/label.h"
#include "engine/core/routine.h"
#include "screens/game/game_state.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller.h"
#include "ui/framework/view.h"
#include "ui/templates/view_template.h"

namespace velkor {

/// Receives the step that shows the new-car prompt, and decides whether and when to run it.
using RewardsContinuation = ContinueCallback;

class RewardView;

struct RewardsSummaryViewModel {
    int numberOfRewards = 0;
};

/// A row of reward cards that scrolls once it is wider than the screen, and a blinking "tap to continue".
class RewardsSummaryView final : public AView<RewardsSummaryViewModel> {
public:
    void Setup(const RewardsSummaryViewModel& model) override;

    UIRect& ContainerRewards() const { return *containerRewards; }
    /// The card grows and fades in after those before it, so that the row is dealt out rather than shown;
    /// a currency's amount counts up from nothing as it does.
    void RevealCard(RewardView& card, int index, std::optional<int> amount);
    /// The continue controls call it.
    void ClickButtonBack() { OnClickButtonBack(); }

    Ref<UIRect> containerRewards;
    Ref<Label> labelTapToContinue;
    Ref<Button> buttonTapToContinue;
    float delayUntilTapToContinue = 0.25f;  ///< s
    float cardWidth = 300.0f;               ///< canvas units of each card's place in the row
    float cardSpacing = 24.0f;
    float paddingLeft = 0.0f;  ///< and right, while the row fits
    float cardRevealSeconds = 0.3f;
    float cardRevealStagger = 0.12f;  ///< s between two cards
    float countUpSeconds = 0.6f;
    Ref<ScrollView> scroll;
    Ref<UIRect> viewport;
    Event<> OnClickButtonBack;

protected:
    void OnLateUpdate() override;

private:
    void SetupGrid(int numberOfRewards);
    void EnableTapToContinue(bool enable);
    Routine RevealTapToContinue();

    Tween _animationTapToContinue;
    RoutineHandle _reveal;
    float _neededWidth = 0.0f;
    float _laidOutWidth = -1.0f;  ///< of the viewport, when the row was last fitted to it
};

void BuildRewardsSummaryView(RewardsSummaryView& view);
ViewTemplate RewardsSummaryTemplate();

/// The list that ends every flow which hands out rewards. It writes nothing: the player's action that won
/// them has granted them already. When they are new to the profile (`applyRewards`), it then prompts for a
/// car that they have made unlockable.
class RewardsSummaryController final : public ViewController<RewardsSummaryView> {
public:
    RewardsSummaryController(GameContext& gameContext, UIContext& uiContext, std::vector<Reward> rewards,
                             bool applyRewards, RewardsContinuation onContinue);

    const std::vector<Reward>& Rewards() const { return _rewards; }
    bool ShouldApplyRewards() const { return _shouldApplyRewards; }
    const RewardsContinuation& OnContinue() const { return _onContinue; }

    /// The cars that the player does not own but holds enough blueprints to unlock, in catalogue order; with
    /// the blueprints of `without` left out of the wallet, as before they were given.
    static std::vector<UniqueId> GetCarsReadyToUnlock(const GameContext& game,
                                                      std::span<const Reward> without = {});

private:
    RewardsSummaryViewModel GetViewModel() override;
    void Setup() override;
    void RegisterViewEvents() override;
    void FindNewCarToUnlock();
    void OnClickButtonBack();
    void OnBack() override { ShowCarUnlockPromptIfNecessary(); }
    void ShowCarUnlockPromptIfNecessary();

    std::vector<Reward> _rewards;
    bool _shouldApplyRewards;
    RewardsContinuation _onContinue;
    std::optional<UniqueId> _newCarToUnlock;
};

/// The screen of the rewards summary. It takes a `Param`; with any other it shows nothing.
class RewardsSummaryState final : public AGameState {
public:
    using Param = RewardsSummaryStateParam;

    static std::shared_ptr<Param> MakeParam(std::vector<Reward> rewards,
                                            ContinueCallback onContinue = nullptr, bool applyRewards = true) {
        auto param = std::make_shared<Param>();
        param->rewards = std::move(rewards);
        param->onContinue = std::move(onContinue);
        param->applyRewards = applyRewards;
        return param;
    }

    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
