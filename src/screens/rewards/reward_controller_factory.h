/*
 * Separates the choice of a reward's card from the making of it. A caller asks an
 * `IRewardControllerFactory` for a card by kind of reward; the implementation for a layout picks
 * the matching method of `IRewardViews`, which makes the view. Either step may answer with null,
 * so callers must test the result before they present it.
 */
#pragma once

#include <memory>

#include "data/economy/rewards.h"
#include "engine/canvas/ui_rect.h"

namespace velkor {

// A forward declaration is enough, since `std::shared_ptr` can be named with an incomplete type.
class IViewController;

using RewardViewController = std::shared_ptr<IViewController>;

/// Makes the views of single rewards, each under its attach point.
class IRewardViews {
public:
    // Virtual because implementations are owned and deleted through a pointer to this interface.
    virtual ~IRewardViews() = default;

    virtual RewardViewController CreateGachaDetailsCurrencyRewardController(UIRect&,
                                                                            const CurrencyReward&) = 0;
    virtual RewardViewController CreateGachaDetailsBlueprintRewardController(UIRect&,
                                                                             const BlueprintReward&) = 0;
    virtual RewardViewController CreateGachaDetailsUpgradeKitRewardController(UIRect&,
                                                                              const UpgradeKitReward&) = 0;
    virtual RewardViewController CreateOfferCurrencyRewardController(UIRect&, const CurrencyReward&) = 0;
    virtual RewardViewController CreateOfferBlueprintRewardController(UIRect&, const BlueprintReward&) = 0;
};

// Makes no views: a factory built on it answers null for each kind, which callers already have to
// handle as "no card".
class NullRewardViews final : public IRewardViews {
public:
    RewardViewController CreateGachaDetailsCurrencyRewardController(UIRect&, const CurrencyReward&) override {
        return {};
    }
    RewardViewController CreateGachaDetailsBlueprintRewardController(UIRect&,
                                                                     const BlueprintReward&) override {
        return {};
    }
    RewardViewController CreateGachaDetailsUpgradeKitRewardController(UIRect&,
                                                                      const UpgradeKitReward&) override {
        return {};
    }
    RewardViewController CreateOfferCurrencyRewardController(UIRect&, const CurrencyReward&) override {
        return {};
    }
    RewardViewController CreateOfferBlueprintRewardController(UIRect&, const BlueprintReward&) override {
        return {};
    }
};

/// Chooses a reward's view for one layout. Null for a kind that the layout does not show.
class IRewardControllerFactory {
public:
    virtual ~IRewardControllerFactory() = default;

    // One method for each kind that can have a card. A new kind needs a method here, an overload
    // in the visitor that calls it, and an answer from every implementation, `RewardController`
    // included.
    virtual RewardViewController CreateCurrency(const CurrencyReward& reward) = 0;
    virtual RewardViewController CreateBlueprint(const BlueprintReward& reward) = 0;
    virtual RewardViewController CreateUpgradeKit(const UpgradeKitReward& reward) = 0;
};

/// For the list of what a chest may hold.
class GachaDetailsRewardControllerFactory final : public IRewardControllerFactory {
public:
    // Neither argument is owned. `views` is kept as a reference, so it must be created before the
    // factory and outlive it.
    GachaDetailsRewardControllerFactory(IRewardViews& views, UIRect& attachPoint)
        : _views(views), _attachPoint(attachPoint) {}

    RewardViewController CreateCurrency(const CurrencyReward& reward) override;
    RewardViewController CreateBlueprint(const BlueprintReward& reward) override;
    RewardViewController CreateUpgradeKit(const UpgradeKitReward& reward) override;

private:
    IRewardViews& _views;
    Ref<UIRect> _attachPoint;
};

/// For the contents of an offer.
class OfferRewardControllerFactory final : public IRewardControllerFactory {
public:
    OfferRewardControllerFactory(IRewardViews& views, UIRect& attachPoint)
        : _views(views), _attachPoint(attachPoint) {}

    RewardViewController CreateCurrency(const CurrencyReward& reward) override;
    RewardViewController CreateBlueprint(const BlueprintReward& reward) override;
    // Offers show no upgrade kits, and `IRewardViews` accordingly has no offer method for them.
    // Null makes the caller present nothing.
    RewardViewController CreateUpgradeKit(const UpgradeKitReward&) override { return nullptr; }

private:
    // The same rule as in the chest's factory: whoever owns the views must destroy them after this
    // object.
    IRewardViews& _views;
    Ref<UIRect> _attachPoint;
};

}  // namespace velkor
