#pragma once

#include <string>
#include <utility>

#include "screens/garage/car_thumbnail_view.h"

namespace velkor {

class CarItem;
class GameContext;

/// Turns a car of the player's inventory, owned or not, into the model of its card. Every screen that shows
/// car cards builds them here, so the cards' states are derived in one place.
namespace CarThumbnailViewModelFactory {

/// Expects the player to own at least one car.
CarThumbnailView::ViewModel CarItemToViewModel(const GameContext& gameContext, const CarItem& carItem);

/// The blueprints held toward the car's next step and the blueprints it takes: the next car level of an
/// owned car, the unlock of another. (-1, -1) when the car is maxed or the step takes no blueprints.
std::pair<int, int> GetBlueprints(const GameContext& gameContext, const CarItem& carItem);

/// The index and the icon of the car's current tour.
std::pair<int, std::string> GetTourData(const GameContext& gameContext, const CarItem& carItem);

}  // namespace CarThumbnailViewModelFactory

}  // namespace velkor
