#include "data/economy/rewards.h"

namespace velkor {

std::optional<Reward> RewardData::ToReward() const {
    switch (type) {
        case RewardType::Soft:
        case RewardType::Hard: return CurrencyReward{id, amount};
        case RewardType::UpgradeKit: return UpgradeKitReward{{id, amount}};
        case RewardType::Blueprint: return BlueprintReward{{id, amount}};
        case RewardType::Gacha:
        case RewardType::Chest: return ChestReward{id};
        case RewardType::Fuel: return FuelReward{id, amount};
        case RewardType::NoPrize: break;
    }
    return std::nullopt;
}

std::vector<Reward> CastToRewards(std::span<const RewardData> records) {
    std::vector<Reward> rewards;
    for (const RewardData& record : records) {
        if (auto reward = record.ToReward()) rewards.push_back(*reward);
    }
    return rewards;
}

}  // namespace velkor
