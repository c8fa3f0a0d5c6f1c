#pragma once

#include <memory>
#include <vector>

#include "data/cars/car_params.h"
#include "data/cars/car_part_identifier.h"
#include "data/items/item_data.h"

namespace velkor {

struct CarConfig;

/// The part side of a catalogue car: its configuration, and the parameters that levels of its parts give.
class CarPartBaseData : public CollectibleItemData {
public:
    /// What a player owns of it: the level of each part.
    class Item;

    /// Null until the first load. Each load replaces it, so share it to keep it.
    std::shared_ptr<const CarConfig> config;

    /// Also tells every upgrade entry which car and part it belongs to.
    void ReceiveData(CarConfig data);

    /// The base parameters plus each part's entries up to its level. The levels may come from a peer,
    /// so they are clamped, and parts that the car lacks are skipped.
    CarParams ComputeCarParams(const PartLevels& levels) const;
    CarParams ComputePartCarParams(CarPartIdentifier part, int absoluteLevel) const;
    CarParams AggregatePartCarParams(CarParams params, CarPartIdentifier part, int absoluteLevel) const;
    std::vector<CarPartIdentifier> GetSupportedParts() const;
};

}  // namespace velkor
