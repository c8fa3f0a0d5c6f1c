#pragma once

#include "car/collision/collision_info.h"

namespace velkor {

class ICar;

/// Changes a wall's response so that a car which hit it facing the wrong way is turned and nudged down the
/// track. A car that still faces along the track gets the response unchanged.
CollisionResolution WithWallAssist(ICar& car, CollisionResolution resolution);

}  // namespace velkor
