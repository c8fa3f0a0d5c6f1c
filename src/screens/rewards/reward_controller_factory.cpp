/*
 * Maps each kind of reward to the card of one layout, by forwarding to `IRewardViews` with the
 * attach point that the factory was built with. The factories keep no record of the cards; the
 * returned pointer goes straight to the caller.
 */
#include "screens/rewards/reward_controller_factory.h"

namespace velkor {

RewardViewController GachaDetailsRewardControllerFactory::CreateCurrency(const CurrencyReward& reward) {
    return _views.CreateGachaDetailsCurrencyRewardController(*_attachPoint, reward);
}

RewardViewController GachaDetailsRewardControllerFactory::CreateBlueprint(const BlueprintReward& reward) {
    return _views.CreateGachaDetailsBlueprintRewardController(*_attachPoint, reward);
}

RewardViewController GachaDetailsRewardControllerFactory::CreateUpgradeKit(const UpgradeKitReward& reward) {
    return _views.CreateGachaDetailsUpgradeKitRewardController(*_attachPoint, reward);
}

RewardViewController OfferRewardControllerFactory::CreateCurrency(const CurrencyReward& reward) {
    return _views.CreateOfferCurrencyRewardController(*_attachPoint, reward);
}

RewardViewController OfferRewardControllerFactory::CreateBlueprint(const BlueprintReward& reward) {
    return _views.CreateOfferBlueprintRewardController(*_attachPoint, reward);
}

}  // namespace velkor
