/*
 * Draws a chest's rewards: for each group of the table it sums the weights, picks a number below
 * the sum, and walks the entries until the pick falls into the share of one.
 */
#include "metagame/economy/chest_roll.h"

#include "engine/core/random.h"

namespace velkor {

std::vector<RewardData> RollChest(const GachaRewards::GachaConfig& table, Random& random) {
    std::vector<RewardData> rewards;
    for (const auto& group : table.rewards) {
        int64_t total = 0;
        for (const auto& entry : group) total += std::max(entry.weight, 0);
        if (total <= 0) continue;
        if (group.size() == 1 && group[0].reward.minAmount == group[0].reward.maxAmount) {
            // A roll with one outcome draws nothing.
            const auto& seed = group[0].reward;
            rewards.push_back({seed.id, seed.minAmount, seed.type});
            continue;
        }

        // Two draws of 32 bits make the pick uniform however large the weights are.
        const uint64_t bits = uint64_t{random.NextBits()} << 32 | random.NextBits();
        int64_t pick = static_cast<int64_t>(bits % static_cast<uint64_t>(total));
        for (const auto& entry : group) {
            // With weights 2 and 3 the total is 5: picks 0 and 1 fall below zero at the first
            // entry, picks 2 to 4 at the second.
            pick -= std::max(entry.weight, 0);
            if (pick >= 0) continue;
            const auto& seed = entry.reward;
            // A range written backwards is put in order, so 5 to 2 counts as 2 to 5.
            const int low = std::min(seed.minAmount, seed.maxAmount);
            const int high = std::max(seed.minAmount, seed.maxAmount);
            rewards.push_back({seed.id, random.Range(low, high + 1), seed.type});
            break;
        }
    }
    return rewards;
}

}  // namespace velkor
