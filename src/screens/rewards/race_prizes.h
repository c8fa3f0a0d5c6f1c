#pragma once

#include <vector>

#include "data/economy/rewards.h"

namespace velkor {

class GameContext;
struct UIContext;

// The ways from a race's podium to its prizes. Each replaces every screen, and leads on to the menu.

/// The chest opening, whose summary applies what the chest gives.
void OpenRaceChest(GameContext& game, UIContext& ui, UniqueId chestId);
/// The summary of rewards that the race's settlement has already paid.
void ShowRaceRewards(GameContext& game, UIContext& ui, std::vector<Reward> rewards);

}  // namespace velkor
