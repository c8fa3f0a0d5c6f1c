/*
 * Moves match profiles over the network and fills in the profiles of bots. Reading and bot
 * creation both pass through the Deck constructor, which cuts the abilities to what the car's
 * level allows, so a received deck obeys the same limit as a local one. Writing and reading are
 * separate lists of fields that must keep the same order.
 */
#include "race/match/match_profile.h"

#include <algorithm>

#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "transport/unique_id_net_extensions.h"

namespace velkor {
namespace {

constexpr int MaxAbilities = 3;

// Reads in the order in which MatchProfile::Serialize writes the deck. A deck that the constructor
// rejects becomes a WireError, like other malformed input.
MatchProfile::Deck ReadDeck(INetworkReader& reader) {
    MatchProfile::CarPart car;
    car.Deserialize(reader);
    std::vector<UniqueId> abilities;
    ReadUniqueIds(reader, abilities);
    const UniqueId decalId = ReadUniqueId(reader);
    const UniqueId patternId = ReadUniqueId(reader);
    const UniqueId paintId = ReadUniqueId(reader);
    const int power = reader.ReadInt32();
    try {
        return {std::move(car), abilities, decalId, patternId, paintId, power};
    } catch (const std::invalid_argument& error) {
        throw WireError(error.what());
    }
}

}  // namespace

void MatchProfile::CarPart::Serialize(INetworkWriter& writer) const {
    WriteUniqueId(writer, id);
    writer.Write(static_cast<std::int32_t>(partLevels.size()));
    for (const auto& [part, level] : partLevels) {
        writer.Write(static_cast<std::int32_t>(part));
        writer.Write(level);
    }
}

void MatchProfile::CarPart::Deserialize(INetworkReader& reader) {
    id = ReadUniqueId(reader);
    partLevels.clear();
    // Each entry takes two 32-bit integers, 8 bytes, which is the size given to ReadCount.
    for (size_t left = reader.ReadCount(2 * sizeof(std::int32_t)); left > 0; --left) {
        const auto part = EnumFromInteger<CarPartIdentifier>(reader.ReadInt32());
        if (!part) throw WireError("Unknown car part");
        // A repeated part is an error, not an overwrite, so each part has exactly one level.
        if (!partLevels.emplace(*part, reader.ReadInt32()).second)
            throw WireError("A car part has two levels");
    }
}

MatchProfile::Deck::Deck(CarPart carPart, std::span<const UniqueId> offered, UniqueId decal, UniqueId pattern,
                         UniqueId paint, int deckPower)
    : car(std::move(carPart)), decalId(decal), patternId(pattern), paintId(paint), power(deckPower) {
    // A deck without abilities is valid, and its car then needs no master level.
    if (offered.empty()) return;
    const int* level = FindValue(car.partLevels, CarPartIdentifier::master);
    if (!level) throw std::invalid_argument("The deck's car has no level");
    // Level 0 or below gives one slot, level 1 two, level 2 and above three. Offered abilities
    // beyond that are dropped, so three offered at level 1 leave the first two.
    const size_t slots = std::clamp(*level, 0, MaxAbilities - 1) + 1;
    if (offered.size() < slots)
        throw std::invalid_argument("The deck has too few abilities for its car's level");
    abilities.assign(offered.begin(), offered.begin() + slots);
}

// A change of order or type here needs the same change in Deserialize and ReadDeck. The isBot flag
// is not written.
void MatchProfile::Serialize(INetworkWriter& writer) const {
    writer.Write(clientId);
    WriteUniqueId(writer, publicId);
    writer.Write(playerName);
    WriteUniqueId(writer, flagId);
    WriteUniqueId(writer, profileImageId);
    writer.Write(trophies);
    selectedDeck.car.Serialize(writer);
    WriteUniqueIds(writer, selectedDeck.abilities);
    WriteUniqueId(writer, selectedDeck.decalId);
    WriteUniqueId(writer, selectedDeck.patternId);
    WriteUniqueId(writer, selectedDeck.paintId);
    writer.Write(selectedDeck.power);
    writer.Write(bestLap);
}

// Fields are assigned as they are read, so an exception midway leaves the profile partly
// overwritten. A null name becomes an empty one.
void MatchProfile::Deserialize(INetworkReader& reader) {
    clientId = reader.ReadInt16();
    publicId = ReadUniqueId(reader);
    playerName = reader.ReadString().value_or("");
    flagId = ReadUniqueId(reader);
    profileImageId = ReadUniqueId(reader);
    trophies = reader.ReadInt32();
    selectedDeck = ReadDeck(reader);
    bestLap = reader.ReadSingle();
}

MatchProfile MatchProfile::CreateBotProfile(const ConfigDatabase& database, MatchProfile profile,
                                            std::span<const std::string> taken) {
    Deck& deck = profile.selectedDeck;
    // The new deck is complete before it replaces the old one, whose car and looks it copies.
    // Power is computed again from the car's parts, and the bot's level still decides how many
    // abilities remain.
    deck = Deck(deck.car, GetAbilities(database), deck.decalId, deck.patternId, deck.paintId,
                GetPower(database, deck.car));
    profile.playerName = GenerateName(database, taken);
    profile.isBot = true;
    return profile;
}

// Takes the first three of the catalogue, or fewer if it is shorter; the Deck constructor throws
// if that is too few for the car's level.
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
    // Searches from a random name and wraps around: with five names and a draw of 3 it tries 3, 4,
    // 0, 1, 2. If all are taken, the drawn one is used twice. Without a list, the numbered name is
    // not compared with the taken ones.
    const std::vector<std::string>& names = database.GetGameData().config->global.racerNames;
    if (names.empty()) return fmt::format("Player{}", Service<Random>().Range(100'000, 999'999));
    // One draw, as ever, so that what the generator gives next stays the same.
    const size_t first = static_cast<size_t>(Service<Random>().Range(0, static_cast<int>(names.size())));
    for (size_t step = 0; step < names.size(); ++step) {
        const std::string& name = names[(first + step) % names.size()];
        if (std::ranges::find(taken, name) == taken.end()) return name;
    }
    return names[first];
}

}  // namespace velkor
