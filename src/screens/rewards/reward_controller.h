#pragma once

#include <memory>

#include "data/economy/rewards.h"
#include "engine/canvas/ui_group.h"
#include "screens/game/view_controller.h"
#include "screens/rewards/reward_controller_factory.h"
#include "ui/framework/view.h"

namespace velkor {

class ConfigDatabase;
class RewardView;

/// A card of one reward, which a screen may fly or fade as a whole.
class IRewardController {
public:
    virtual ~IRewardController() = default;

    virtual RewardView& View() = 0;
};

struct RewardViewModel {};

/// The frame of a reward's card; the card itself is a child widget under `root`.
class RewardView final : public AView<RewardViewModel> {
public:
    void Setup(const RewardViewModel&) override {}

    UIRect& Rect() const { return *root; }
    UIGroup& CanvasGroup() const { return *canvasGroup; }

    Ref<UIRect> root;
    Ref<UIGroup> canvasGroup;
};

void BuildRewardView(RewardView& view);

/// Which cards a reward widget makes, and what they show.
struct RewardControllerDisplayOptions {
    enum class LayoutType { Default, Offer, GachaDetails };

    bool showBlueprintProgressBar = false;
    bool showUpgradeKitTotalAmount = false;
    LayoutType layout = LayoutType::Default;

    /// What a caller that passes no options gets.
    static const RewardControllerDisplayOptions Default;
};

/// Picks the card for its reward, by kind and by the layout of the screen that lists it. Only currencies,
/// blueprints and upgrade kits have cards; any other kind shows nothing.
class RewardController final : public ViewController<RewardView>,
                               public IRewardController,
                               public IRewardControllerFactory {
public:
    using DisplayOptions = RewardControllerDisplayOptions;

    RewardController(GameContext& gameContext, UIContext& uiContext, Reward reward, UIRect& attachPoint,
                     const DisplayOptions* options);

    /// Whether the reward shows a card at all: a blueprint of a car that the catalogue no longer has
    /// shows none, like the kinds without cards.
    static bool HasCard(const ConfigDatabase& database, const Reward& reward);

    const Reward& GetReward() const { return _reward; }
    const DisplayOptions& Options() const { return _options; }
    RewardView& View() override { return *_view; }

    RewardViewController CreateCurrency(const CurrencyReward& reward) override;
    RewardViewController CreateBlueprint(const BlueprintReward& reward) override;
    RewardViewController CreateUpgradeKit(const UpgradeKitReward& reward) override;

private:
    RewardViewModel GetViewModel() override { return {}; }
    void Setup() override;
    /// Null for a kind that has no card.
    RewardViewController Visit(const Reward& reward);

    Reward _reward;
    DisplayOptions _options;
    std::unique_ptr<IRewardViews> _layoutViews;
    std::unique_ptr<IRewardControllerFactory> _rewardControllerFactory;  ///< null: the controller itself
};

}  // namespace velkor
