/*
 * Turns flat reward records into typed rewards and merges repeated currency amounts. CastToRewards
 * filters through ToReward, and its result can be passed on to OnePerCurrency.
 */
#include "data/economy/rewards.h"

#include <type_traits>

namespace velkor {

std::optional<Reward> RewardData::ToReward() const {
    switch (type) {
        case RewardType::Soft:
        case RewardType::Hard: return CurrencyReward{id, amount};
        // The inner braces fill the CurrencyReward base, the outer ones the derived aggregate.
        case RewardType::UpgradeKit: return UpgradeKitReward{{id, amount}};
        case RewardType::Blueprint: return BlueprintReward{{id, amount}};
        case RewardType::Gacha:
        // A chest reward has no amount, so the record's amount is dropped: a record of 3 chests
        // yields one ChestReward.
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

std::vector<Reward> OnePerCurrency(std::span<const Reward> rewards) {
    const auto addsTo = [](Reward& into, const Reward& next) {
        return std::visit(
            []<class Into, class Next>(Into& sum, const Next& more) {
                // Both must be of the very same type, so a blueprint never merges into a plain
                // CurrencyReward with the same id. Fuel and trophies are not based on
                // CurrencyReward and stay separate.
                if constexpr (std::is_same_v<Into, Next> && std::is_base_of_v<CurrencyReward, Into>) {
                    if (sum.currencyId != more.currencyId) return false;
                    sum.amount += more.amount;
                    return true;
                } else {
                    return false;
                }
            },
            into, next);
    };
    std::vector<Reward> gathered;
    for (const Reward& reward : rewards) {
        bool added = false;
        for (auto each = gathered.begin(); each != gathered.end() && !added; ++each)
            added = addsTo(*each, reward);
        // Blueprints A×3, soft 50, blueprints A×2 become A×5, soft 50.
        if (!added) gathered.push_back(reward);
    }
    return gathered;
}

}  // namespace velkor
