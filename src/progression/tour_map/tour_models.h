#pragma once

#include <limits>
#include <vector>

#include "progression/tour_map/tour_map_models.h"

namespace velkor {

class GameContext;
struct TourData;

// What both of the tour's pop-ups list of it.

/// One row for each track of the tour, in its order.
std::vector<TourDetailsTrackModel> TourTrackModels(const GameContext& game, const TourData& tour);
/// One row for each position that has both a prize and trophies, from the winner on, at most `rows`.
std::vector<TourDetailsRewardModel> TourRewardModels(const GameContext& game, const TourData& tour,
                                                     size_t rows = std::numeric_limits<size_t>::max());

}  // namespace velkor
