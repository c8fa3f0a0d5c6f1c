/*
 * Files cars by pointer under their layer's list, without owning them; layer numbers wrap at 32.
 */
#include "car/race_cars.h"

#include <algorithm>

namespace velkor {

void RaceCars::Add(ICar& car, int layer) {
    _layers[layer & 31].push_back(&car);
}

void RaceCars::Remove(ICar& car, int layer) {
    std::erase(_layers[layer & 31], &car);
}

}  // namespace velkor
