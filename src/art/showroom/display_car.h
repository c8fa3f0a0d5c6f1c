#pragma once

#include "art/cars/car_art.h"

namespace velkor {

class CarData;

/// A car to be looked at, at the parent's origin and with a `MeshesAggregatedBounds` round its body.
SceneObject& SpawnDisplayCar(const CarData& car, SceneObject& parent, const CarLooks& looks = {});

}  // namespace velkor
