/*
 * Chooses and presents the card for one reward. The constructor settles which factory makes the
 * cards: the controller itself for the default layout, or a separate one for offers and chest
 * details. `Setup` then passes the reward through `Visit`, where `Visitor` calls the factory's
 * method for that kind, and the card that comes back becomes a child of this widget. Null stands
 * for "no card" all along this path.
 */
#include "screens/rewards/reward_controller.h"

#include "data/config_database.h"
#include "engine/core/log.h"
#include "screens/game/view_controller_factory.h"
#include "screens/rewards/reward_cards.h"

namespace velkor {
namespace {

/// The layout factories reach the cards through the controller factory.
class FactoryRewardViews final : public IRewardViews {
public:
    explicit FactoryRewardViews(const ViewControllerFactory& factory) : _factory(factory) {}

    RewardViewController CreateGachaDetailsCurrencyRewardController(UIRect& root,
                                                                    const CurrencyReward& reward) override {
        return _factory.CreateGachaDetailsCurrencyRewardController(root, reward);
    }
    RewardViewController CreateGachaDetailsBlueprintRewardController(UIRect& root,
                                                                     const BlueprintReward& reward) override {
        return _factory.CreateGachaDetailsBlueprintRewardController(root, reward);
    }
    RewardViewController CreateGachaDetailsUpgradeKitRewardController(
        UIRect& root, const UpgradeKitReward& reward) override {
        return _factory.CreateGachaDetailsUpgradeKitRewardController(root, reward);
    }
    RewardViewController CreateOfferCurrencyRewardController(UIRect& root,
                                                             const CurrencyReward& reward) override {
        return _factory.CreateOfferCurrencyRewardController(root, reward);
    }
    RewardViewController CreateOfferBlueprintRewardController(UIRect& root,
                                                              const BlueprintReward& reward) override {
        return _factory.CreateOfferBlueprintRewardController(root, reward);
    }

private:
    // Held by reference, so the controller factory must outlive this adapter.
    const ViewControllerFactory& _factory;
};

/// Picks the card of each kind of reward.
struct Visitor {
    IRewardControllerFactory& factory;

    RewardViewController operator()(const BlueprintReward& blueprint) const {
        return factory.CreateBlueprint(blueprint);
    }
    RewardViewController operator()(const UpgradeKitReward& kit) const {
        return factory.CreateUpgradeKit(kit);
    }
    RewardViewController operator()(const CurrencyReward& currency) const {
        return factory.CreateCurrency(currency);
    }
    // Chests, trophies, cars, upgrades, fuel and looks have no card; a list that holds one shows the rest.
    RewardViewController operator()(const auto& other) const {
        // The three overloads above match their kinds exactly and win over this template. Any
        // other kind in the variant lands here, so a newly added one compiles without a card and
        // shows up only as this warning.
        Log::Warning("A reward of kind {} has no card", ShortTypeName<std::decay_t<decltype(other)>>());
        return nullptr;
    }
};

}  // namespace

const RewardControllerDisplayOptions RewardControllerDisplayOptions::Default{};

auto ViewControllerFactory::CreateRewardController(const Reward& reward, UIRect& attachPoint,
                                                   const RewardController::DisplayOptions* options) const
    -> Made<RewardController> {
    return Make<RewardController>(reward, attachPoint, options);
}

// The options are copied, so the caller's pointer need not stay valid after construction; null
// selects `Default`.
RewardController::RewardController(GameContext& gameContext, UIContext& uiContext, Reward reward,
                                   UIRect& attachPoint, const DisplayOptions* options)
    : ViewController(gameContext, uiContext, &attachPoint),
      _reward(std::move(reward)),
      _options(options ? *options : DisplayOptions::Default) {
    // Both pointers stay null here, which is how `Visit` knows to use the controller itself as the
    // factory.
    if (_options.layout == DisplayOptions::LayoutType::Default) return;
    // Has to exist before the factory, which keeps a reference to it. The members are declared in
    // the same order, so the factory is also destroyed first.
    _layoutViews = std::make_unique<FactoryRewardViews>(*gameContext.factory);
    if (_options.layout == DisplayOptions::LayoutType::Offer) {
        // Cards attach to this widget's own rect, not to the caller's attach point, so they move
        // and fade with the frame.
        _rewardControllerFactory =
            std::make_unique<OfferRewardControllerFactory>(*_layoutViews, _view->Rect());
    } else {
        _rewardControllerFactory =
            std::make_unique<GachaDetailsRewardControllerFactory>(*_layoutViews, _view->Rect());
    }
}

// Needs no controller, so a list can leave out a reward before it makes a widget for it. The
// blueprint test is the same as in `Setup`; the two must stay in step.
bool RewardController::HasCard(const ConfigDatabase& database, const Reward& reward) {
    if (const auto* blueprint = std::get_if<BlueprintReward>(&reward))
        return database.GetCarFromBlueprintID(blueprint->currencyId) != nullptr;
    return std::holds_alternative<CurrencyReward>(reward) || std::holds_alternative<UpgradeKitReward>(reward);
}

void RewardController::Setup() {
    // Checked before any card is made, because the blueprint controller would otherwise present a
    // card with an amount but no name or picture.
    if (const auto* blueprint = std::get_if<BlueprintReward>(&_reward);
        blueprint && !_gameContext.configDatabase->GetCarFromBlueprintID(blueprint->currencyId)) {
        Log::Warning("Blueprint {} unlocks no car, and has no card", blueprint->currencyId.ToString());
        return;
    }
    // Null comes from a kind without a card, or from a layout that leaves the kind out, such as an
    // upgrade kit in an offer. The frame then stays empty.
    if (const RewardViewController card = Visit(_reward)) PresentChild(card);
}

RewardViewController RewardController::Visit(const Reward& reward) {
    IRewardControllerFactory& factory = _rewardControllerFactory ? *_rewardControllerFactory : *this;
    // In the default layout a `CurrencyReward` goes from `Visitor` to this object's
    // `CreateCurrency`. In a chest's details it goes through `GachaDetailsRewardControllerFactory`
    // and `FactoryRewardViews` instead.
    return std::visit(Visitor{factory}, reward);
}

RewardViewController RewardController::CreateCurrency(const CurrencyReward& reward) {
    return _gameContext.factory->CreateCurrencyRewardController(_view->Rect(), reward);
}

RewardViewController RewardController::CreateBlueprint(const BlueprintReward& reward) {
    // The two display flags count only here and in `CreateUpgradeKit`. The other layouts have
    // these choices fixed in their card types.
    return _gameContext.factory->CreateBlueprintRewardController(_view->Rect(), reward,
                                                                 _options.showBlueprintProgressBar);
}

RewardViewController RewardController::CreateUpgradeKit(const UpgradeKitReward& reward) {
    return _gameContext.factory->CreateUpgradeKitRewardController(_view->Rect(), reward,
                                                                  _options.showUpgradeKitTotalAmount);
}

}  // namespace velkor
