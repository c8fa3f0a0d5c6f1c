#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "data/items/base_item.h"
#include "data/items/chest_data.h"
#include "engine/core/routine.h"
#include "metagame/legacy/pending_chests.h"
#include "metagame/legacy/rewards_data.h"
#include "metagame/replies/chest_response.h"

namespace velkor {

/// A chest that the player holds. It has no timer: every answer comes from its date, its points and the
/// application's clock.
class ChestItem final : public BaseItem {
public:
    explicit ChestItem(std::shared_ptr<const ChestData> chest, const ChestResponse& record = {});

    ChestType Type() const { return data->config.type; }
    int UnlockTime() const { return data->config.unlockTime; }  ///< s
    int MaxAccumulated() const { return data->config.maxAccumulated; }
    int UnlockPoints() const { return data->config.unlockPoints; }
    std::string Title() const;

    /// The table of its tour or clan level, or else the last. Throws `std::out_of_range` when there is none.
    const ChestRewards& Items() const;
    float GetQuantityByRarity(Rarity rarity) const { return Items().GetQuantityByRarity(rarity); }
    int GetMinQuantityByRarity(Rarity rarity) const { return Items().GetMinQuantityByRarity(rarity); }
    int GetMaxQuantityByRarity(Rarity rarity) const { return Items().GetMaxQuantityByRarity(rarity); }
    int GetStacksByRarity(Rarity rarity) const { return Items().GetStacksByRarity(rarity); }
    int GetMinQuantity() const { return Items().GetMinQuantity(); }
    int GetMaxQuantity() const { return Items().GetMaxQuantity(); }

    /// How many daily or free chests are ready: one from the date on, and one more for each unlock time.
    int CurrentAccumulated() const;
    bool IsUnlocking() const;
    TimeSpan RemainingTimeToUnlock() const;
    bool CanOpen() const;

    void UnlockNow();
    /// A daily chest banks no more than its ready chests need.
    void UpdateUnlockPoints(int delta);
    void UpdateAfterOpen();

    std::shared_ptr<const ChestData> data;
    int tour;
    int level = 0;                        ///< of the clan
    std::optional<DateTime> lockedUntil;  ///< the earliest date there is counts as none
    int currentUnlockPoints;
    int avaiableAdAccelerations;
    Event<int, int> OnUnlockPointsChanged;  ///< the new points, and by how much they changed

    // For the chest's holder.
    bool isOpening = false;
    std::function<Routine(ChestItem&)> openRoutine;
    legacy::RewardsData::Info::Reward reward;
    legacy::PendingChests::Chest pending;

private:
    bool HasDate() const { return lockedUntil && *lockedUntil != DateTime::MinValue; }
    bool PilesUp() const { return Type() == ChestType::Daily || Type() == ChestType::Free; }
    bool WaitsToBeStarted() const { return Type() == ChestType::Cycle || Type() == ChestType::Tutorial; }
    bool NeedsPoints() const { return Type() == ChestType::Daily || Type() == ChestType::Quest; }
    bool LacksPoints() const { return NeedsPoints() && currentUnlockPoints < UnlockPoints(); }
    TimeSpan TimeUntilDate() const;
    DateTime DateAfterOpening() const;
};

}  // namespace velkor
