#pragma once

#include <memory>
#include <optional>

#include "data/economy/piggy_bank_data.h"
#include "data/store/buyable.h"
#include "engine/core/event.h"
#include "metagame/profile/profile_record.h"

namespace velkor {

/// Fills with the trophies that the player wins, and pays out when it is bought. The operations that take the
/// configuration throw when there is no piggy bank, or no such tier.
class PiggyBank {
public:
    static constexpr std::string_view PlayerPrefsKey = "full_piggy_popup_shown";

    struct PiggyBankInfo {
        int tier = 0;  ///< an index into the configuration
        int fill = 0;  ///< points
        std::optional<DateTime> scheduleResetDate;
        bool showLastChance = false;
    };

    struct PiggybankReward {
        int soft = 0;
        int hard = 0;
    };

    /// None for a player who has no piggy bank yet.
    explicit PiggyBank(const std::optional<ProfileRecord::PiggyBankResponse>& stored);

    bool HasPiggybank() const { return piggyBankData.has_value(); }
    bool ShowLastChance() const;
    bool ShowFullPiggyPopup(const PiggyBankConfig::DataConfig& tier) const;
    void PopupClosed(const PiggyBankConfig& config) const;
    static void ResetPiggyPopupViewCounter();

    /// Gives the player a piggy bank if they have none. Lost trophies drain it.
    void AddPoints(int trophies, const PiggyBankConfig& config);
    void LevelUp(const PiggyBankConfig& config);
    void Reset();

    /// It carries no rewards: the buyer takes `GetRewards` once it is paid.
    std::shared_ptr<const IBuyable> GetBuyable(const PiggyBankConfig& config) const;
    PiggybankReward GetRewards(const PiggyBankConfig& config) const;

    std::optional<PiggyBankInfo> piggyBankData;
    Event<> OnReset;

private:
    const PiggyBankConfig::DataConfig& TierIn(const PiggyBankConfig& config) const;
};

}  // namespace velkor
