#pragma once

#include <memory>
#include <optional>

#include "data/economy/piggy_bank_data.h"
#include "data/store/buyable.h"
#include "engine/core/change_event.h"
#include "metagame/profile/profile_record.h"

namespace velkor {

/// Fills with the trophies that the player wins, and pays out when it is bought: a view of the bank that the
/// player's record holds, which reads and changes it in place. The operations that take the configuration
/// throw when there is no piggy bank, or no such tier.
class PiggyBank {
public:
    /// Its tier is an index into the configuration, and its fill is in points.
    using PiggyBankInfo = ProfileRecord::PiggyBankResponse;

    struct PiggybankReward {
        int soft = 0;
        int hard = 0;
    };

    /// The record's bank, which is none for a player who has none yet; it must outlive the view.
    explicit PiggyBank(std::optional<PiggyBankInfo>& stored) : _stored(&stored) {}
    PiggyBank(const PiggyBank&) = delete;
    PiggyBank& operator=(const PiggyBank&) = delete;

    bool HasPiggybank() const { return _stored->has_value(); }
    bool ShowLastChance() const;
    /// Filled to the top of its tier.
    bool Full(const PiggyBankConfig::DataConfig& tier) const {
        return *_stored && (*_stored)->fillPoints >= tier.maxPoints;
    }

    /// Gives the player a piggy bank if they have none. Lost trophies drain it.
    void AddPoints(int trophies, const PiggyBankConfig& config);
    void LevelUp(const PiggyBankConfig& config);
    void Reset();

    /// It carries no rewards: the buyer takes `GetRewards` once it is paid.
    std::shared_ptr<const IBuyable> GetBuyable(const PiggyBankConfig& config) const;
    PiggybankReward GetRewards(const PiggyBankConfig& config) const;

    const std::optional<PiggyBankInfo>& Data() const { return *_stored; }

    /// Raised by the player's actions once a bank has been bought or missed, on the view that the game reads.
    ChangeEvent<> OnReset;

private:
    std::optional<PiggyBankInfo>* _stored;

    const PiggyBankConfig::DataConfig& TierIn(const PiggyBankConfig& config) const;
};

}  // namespace velkor
