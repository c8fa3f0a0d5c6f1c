/*
 * Builds the decks that racers bring and completes bot racers from the catalogue. CreateBotProfile
 * gathers abilities and power through the helpers, then passes them to the Deck constructor, which
 * cuts the abilities to what the car's level allows. The bot's name comes from GenerateName, which
 * tries to avoid those already taken.
 */
#include "data/match/match_profile.h"

#include <algorithm>

#include <fmt/core.h>

#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr int MaxAbilities = 3;

}  // namespace

MatchProfile::Deck::Deck(CarPart carPart, std::span<const UniqueId> offered, UniqueId decal, UniqueId pattern,
                         UniqueId paint, int deckPower)
    : car(std::move(carPart)), decalId(decal), patternId(pattern), paintId(paint), power(deckPower) {
    // A deck without abilities is accepted as it is, and its car then needs no level.
    if (offered.empty()) return;
    const int* level = FindValue(car.partLevels, CarPartIdentifier::master);
    if (!level) throw std::invalid_argument("The deck's car has no level");
    // Level 0 gives 0 + 1 = 1 slot, level 1 gives 2, and level 2 or higher gives 3. A negative
    // level counts as 0.
    const size_t slots = std::clamp(*level, 0, MaxAbilities - 1) + 1;
    if (offered.size() < slots)
        throw std::invalid_argument("The deck has too few abilities for its car's level");
    // A list that was already cut for the same level comes through unchanged, so WireRead can run
    // this constructor again.
    abilities.assign(offered.begin(), offered.begin() + slots);
}

MatchProfile MatchProfile::CreateBotProfile(const ConfigDatabase& database, MatchProfile profile,
                                            std::span<const std::string> taken) {
    Deck& deck = profile.selectedDeck;
    // The new deck is complete before it is assigned, so its arguments can still read the old one.
    deck = Deck(deck.car, GetAbilities(database), deck.decalId, deck.patternId, deck.paintId,
                GetPower(database, deck.car));
    profile.playerName = GenerateName(database, taken);
    profile.isBot = true;
    return profile;
}

std::vector<UniqueId> MatchProfile::GetAbilities(const ConfigDatabase& database) {
    std::vector<UniqueId> ids;
    for (const auto& ability : database.Abilities()) {
        if (ids.size() < MaxAbilities) ids.push_back(ability->id);
    }
    return ids;
}

int MatchProfile::GetPower(const ConfigDatabase& database, const CarPart& car) {
    return database.GetCarPartsData().GetPower(database.Cars()[car.id]->ComputeCarParams(car.partLevels));
}

std::string MatchProfile::GenerateName(const ConfigDatabase& database, std::span<const std::string> taken) {
    const std::vector<std::string>& names = database.GetGameData().config->global.racerNames;
    if (names.empty()) return fmt::format("Player{}", Service<Random>().Range(100'000, 999'999));
    // One draw, as ever, so that what the generator gives next stays the same.
    const size_t first = static_cast<size_t>(Service<Random>().Range(0, static_cast<int>(names.size())));
    // Walks on from the drawn name and wraps around: with 5 names and first at 3, it tries 3, 4,
    // 0, 1, 2.
    for (size_t step = 0; step < names.size(); ++step) {
        const std::string& name = names[(first + step) % names.size()];
        if (std::ranges::find(taken, name) == taken.end()) return name;
    }
    // All names are taken, so the drawn one is repeated.
    return names[first];
}

}  // namespace velkor
