/*
 * Builds, scales, sums and pays out maps of currency amounts, where arithmetic returns a new
 * `Info` and only `Apply` touches the tallies.
 */
#include "metagame/legacy/rewards_data.h"

namespace velkor::legacy {

RewardsData::Info::Info(std::vector<Reward> rewards) : _rewards(std::move(rewards)) {
    // Reads the member, since the parameter has been moved from.
    for (const Reward& entry : _rewards) Set(entry.currency, entry.amount);
}

RewardsData::Info RewardsData::Info::Multiply(float factor) const {
    Info product;
    // An amount of 3 times 0.5 gives 1.
    for (const auto& [currency, amount] : _rewardMap)
        product.Set(currency, static_cast<int>(static_cast<float>(amount) * factor));
    return product;
}

RewardsData::Info RewardsData::Info::Add(const Info& other) const {
    Info sum;
    sum._rewardMap = _rewardMap;
    for (const auto& [currency, amount] : other._rewardMap) sum._rewardMap[currency] += amount;
    return sum;
}

void RewardsData::Info::Apply() const {
    // Adds on every call, so applying twice grants twice.
    for (const auto& [currency, amount] : _rewardMap) currency->SetAmount(currency->Amount() + amount);
}

}  // namespace velkor::legacy
