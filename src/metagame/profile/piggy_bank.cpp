/*
 * Fills, empties and prices the player's piggy bank by changing the record's optional in place.
 * `TierIn` picks the tier's settings for filling, buying and paying, and `LevelUp` ends in
 * `Reset`, so a raised tier starts empty. None of these methods raises `OnReset`.
 */
#include "metagame/profile/piggy_bank.h"

#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

class PiggyBuyable final : public IBuyable {
public:
    explicit PiggyBuyable(std::string sku) : _buyInfo{.productSku = std::move(sku)} {}

    UniqueId GetUniqueId() const override { return _id; }
    std::vector<Reward> Rewards() const override { return {}; }
    const BuyableInfo& BuyInfo() const override { return _buyInfo; }

private:
    UniqueId _id = UniqueId::Generate();
    BuyableInfo _buyInfo;
};

}  // namespace

bool PiggyBank::ShowLastChance() const {
    const auto& bank = *_stored;
    // A date equal to now counts as reached; no bank or no date means no last chance.
    return bank && bank->scheduledResetDate && *bank->scheduledResetDate <= Service<WallClock>().UtcNow();
}

void PiggyBank::AddPoints(int trophies, const PiggyBankConfig& config) {
    auto& bank = *_stored;
    if (!bank) bank = PiggyBankInfo();
    const auto& tier = TierIn(config);
    // Summed in 64 bits, then clamped: with 90 points held, 4 points a trophy and a top of 100, 5
    // trophies make 110, kept as 100, and -30 trophies make -30, kept as 0.
    const int64_t fill = bank->fillPoints + int64_t{trophies} * tier.pointsPerTrophies;
    bank->fillPoints = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(fill, tier.maxPoints)));
}

void PiggyBank::LevelUp(const PiggyBankConfig& config) {
    int& tier = _stored->value().tier;
    // The last tier repeats: of three tiers, 1 becomes 2 and 2 stays 2. It is stored first because
    // `Reset` carries it over.
    tier = std::min(tier + 1, static_cast<int>(config.data.size()) - 1);
    Reset();
}

void PiggyBank::Reset() {
    *_stored = PiggyBankInfo{.tier = _stored->value().tier};
}

std::shared_ptr<const IBuyable> PiggyBank::GetBuyable(const PiggyBankConfig& config) const {
    return std::make_shared<PiggyBuyable>(TierIn(config).sku);
}

PiggyBank::PiggybankReward PiggyBank::GetRewards(const PiggyBankConfig& config) const {
    const auto& tier = TierIn(config);
    const float share = tier.maxPoints > 0
                            ? static_cast<float>((*_stored)->fillPoints) / static_cast<float>(tier.maxPoints)
                            : 0.0f;
    // Cut, not rounded: 50 of 200 points is a share of 0.25, which pays 2 of a hard reward of 10.
    return {static_cast<int>(share * static_cast<float>(tier.softReward)),
            static_cast<int>(share * static_cast<float>(tier.hardReward))};
}

const PiggyBankConfig::DataConfig& PiggyBank::TierIn(const PiggyBankConfig& config) const {
    return config.data.at(static_cast<size_t>(_stored->value().tier));
}

}  // namespace velkor
