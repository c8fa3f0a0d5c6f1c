#pragma once

#include <vector>

#include "data/economy/gacha_data.h"

namespace velkor {

class Random;

/// Opens a chest: one reward drawn from each of its table's groups by weight, with an amount from its range.
/// Entries of no weight never drop; a group with none drops nothing.
std::vector<RewardData> RollChest(const GachaRewards::GachaConfig& table, Random& random);

}  // namespace velkor
