#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/cars/car_item.h"
#include "data/match/match_profile.h"
#include "data/race/ability_data.h"

namespace velkor {

/// The car and the abilities that a racer brings to a race. A copy shares the car.
class PlayerDeck {
public:
    PlayerDeck(std::shared_ptr<const CarItem> car, std::vector<AbilityData::Item> abilities);
    /// Throws std::out_of_range for a car or an ability that the catalogue lacks; such looks are left off.
    PlayerDeck(const MatchProfile::Deck& deck, const ConfigDatabase& database);

    std::shared_ptr<const CarItem> Car() const { return _car; }
    std::span<const AbilityData::Item> Abilities() const { return _abilities; }
    /// The car's attributes when they were last calculated.
    const CarParams& DeckParams() const { return _deckParams; }

    void CalculateParams();
    void UpdateCar(std::shared_ptr<const CarItem> car);

    /// Of all six parts, rounded down.
    float GetAverageLevel() const;
    std::string ToString() const;

private:
    std::shared_ptr<const CarItem> _car;
    std::vector<AbilityData::Item> _abilities;
    CarParams _deckParams;
};

}  // namespace velkor
