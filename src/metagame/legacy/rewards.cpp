/*
 * Flattens a chest's contents into one list of variants, skipping absent optionals.
 */
#include "metagame/legacy/rewards.h"

namespace velkor::legacy {

std::vector<Reward::Item> Reward::Rewards() const {
    std::vector<Item> items;
    // Presence decides, not the amount: a currency reward with an empty list is still an item.
    if (currency) items.emplace_back(*currency);
    if (questChestPoints) items.emplace_back(*questChestPoints);
    if (nameChange) items.emplace_back(*nameChange);
    if (xp) items.emplace_back(*xp);
    items.insert(items.end(), cards.begin(), cards.end());
    items.insert(items.end(), chests.begin(), chests.end());
    if (loadout) items.emplace_back(*loadout);
    if (dailyChestUnlockPoints) items.emplace_back(*dailyChestUnlockPoints);
    return items;
}

}  // namespace velkor::legacy
