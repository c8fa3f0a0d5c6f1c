/*
 * Resolves a deck of ids into the car and abilities for a race, and keeps a snapshot of the car's
 * attributes. Both constructors reach UpdateCar, which stores the car before it calculates, so the
 * snapshot belongs to the new car.
 */
#include "data/match/player_deck.h"

#include "data/config_database.h"

namespace velkor {
namespace {

std::shared_ptr<CarItem> CarOf(const MatchProfile::Deck& deck, const ConfigDatabase& database) {
    return std::make_shared<CarItem>(database.Cars()[deck.car.id], database.Patterns().Get(deck.patternId),
                                     database.Decals().Get(deck.decalId), database.Paints().Get(deck.paintId),
                                     deck.car.partLevels, *database.GetGameData().config);
}

}  // namespace

PlayerDeck::PlayerDeck(std::shared_ptr<const CarItem> car, std::vector<AbilityData::Item> abilities)
    : _abilities(std::move(abilities)) {
    UpdateCar(std::move(car));
}

PlayerDeck::PlayerDeck(const MatchProfile::Deck& deck, const ConfigDatabase& database)
    : PlayerDeck(CarOf(deck, database), {}) {
    for (const UniqueId id : deck.abilities) _abilities.emplace_back(database.Abilities()[id]);
}

// The car is shared, and later changes to it do not show in DeckParams until this runs again. It
// needs a car to be set.
void PlayerDeck::CalculateParams() {
    _deckParams = _car->CurrentAttributes();
}

void PlayerDeck::UpdateCar(std::shared_ptr<const CarItem> car) {
    _car = std::move(car);
    CalculateParams();
}

float PlayerDeck::GetAverageLevel() const {
    int total = 0;
    for (const CarPartIdentifier part : GetAllCarParts()) total += _car->GetCurrentLevel(part);
    // The integer division drops the fraction before the cast: levels that add up to 20 over six
    // parts give 3, not 3.33.
    const int average = total / static_cast<int>(GetAllCarParts().size());
    return static_cast<float>(average);
}

std::string PlayerDeck::ToString() const {
    return fmt::format("Car: {}", _car->Data()->config->name);
}

}  // namespace velkor
