/*
 * Looks up a finishing position's trophies and reward in the tour's configuration.
 */
#include "data/race/tour_data.h"

#include <algorithm>

namespace velkor::MatchRewardCalculator {

int CalculateTrophiesWon(int position, const TourData& tour) {
    const auto& table = tour.config->trophiesPerPlacement;
    // With three entries, position 5 reads index 2 and position 0 reads index 0; an empty table
    // throws.
    return table.at(std::min<size_t>(std::max(position, 1), table.size()) - 1);
}

std::optional<Reward> GetReward(int position, const TourData& tour) {
    return tour.config->rewards.at(static_cast<size_t>(position) - 1).ToReward();
}

}  // namespace velkor::MatchRewardCalculator
