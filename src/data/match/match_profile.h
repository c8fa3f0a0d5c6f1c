#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/match/bot_profile_config.h"
#include "data/match/client_id.h"
#include "foundation/unique_id.h"

namespace velkor {

class ConfigDatabase;

/// One racer of a match, as it travels between the backend, the race server and the clients.
///
/// Its records are written and read with any writer and reader for which `WriteWire` and `ReadWire` are
/// declared, as the transport does; so this layer needs none of it.
struct MatchProfile {
    using BotProfileConfig = velkor::BotProfileConfig;

    /// A car model and the levels of its parts.
    struct CarPart {
        UniqueId id;
        PartLevels partLevels;

        void Serialize(auto& writer) const { WriteWire(writer, *this); }
        void Deserialize(auto& reader) { ReadWire(reader, *this); }

        void Wire(auto& field) {
            field(id);
            field(partLevels);
        }

        void Fields(auto& field) {
            CarPartMetadata metadata{partLevels};
            field("Id", id);
            field("Metadata", metadata);
        }

    private:
        /// Nests the levels as the JSON of a racer does.
        struct CarPartMetadata {
            PartLevels& partLevels;

            void Fields(auto& field) { field("PartLevels", partLevels); }
        };
    };

    /// What a racer brings, by catalogue id.
    struct Deck {
        Deck() = default;
        /// Keeps as many of the abilities as the car's level allows: one at level 0, and up to three.
        /// Throws std::invalid_argument when there are some but too few, or the car has no level.
        Deck(CarPart car, std::span<const UniqueId> abilities, UniqueId decalId, UniqueId patternId,
             UniqueId paintId, int power);

        CarPart car;
        std::vector<UniqueId> abilities;
        UniqueId decalId;
        UniqueId patternId;
        UniqueId paintId;
        int power = 0;

        void Wire(auto& field) {
            field(car);
            field(abilities);
            field(decalId);
            field(patternId);
            field(paintId);
            field(power);
        }
        /// Cuts the abilities again, as the constructor does; throws as it does.
        void WireRead() {
            const std::vector<UniqueId> offered = std::move(abilities);
            *this = Deck(std::move(car), offered, decalId, patternId, paintId, power);
        }

        void Fields(auto& field) {
            field("Car", car);
            field("Abilities", abilities);
            field("DecalId", decalId);
            field("PatternId", patternId);
            field("PaintId", paintId);
            field("Power", power);
        }
    };

    ClientId clientId = 0;
    UniqueId publicId;
    std::string playerName;
    Deck selectedDeck;
    UniqueId flagId;
    UniqueId profileImageId;
    int trophies = 0;
    float bestLap = 0.0f;  ///< s, on this track

    // Not sent: a client cannot tell a bot from a player.
    bool isBot = false;
    float botDifficulty = 0.0f;
    std::optional<BotProfileConfig> botProfile;

    void Serialize(auto& writer) const { WriteWire(writer, *this); }
    void Deserialize(auto& reader) { ReadWire(reader, *this); }

    void Wire(auto& field) {
        field(clientId);
        field(publicId);
        field(playerName);
        field(flagId);
        field(profileImageId);
        field(trophies);
        field(selectedDeck);
        field(bestLap);
    }

    /// Makes a bot of `profile`, which holds the ids, the car, the looks, the difficulty and the best lap: it
    /// gets a name, the usual abilities and its power.
    /// `taken` are the names of the race's other bots, which it does not repeat while others are left.
    static MatchProfile CreateBotProfile(const ConfigDatabase& database, MatchProfile profile,
                                         std::span<const std::string> taken = {});

    /// The catalogue's first three.
    static std::vector<UniqueId> GetAbilities(const ConfigDatabase& database);
    static int GetPower(const ConfigDatabase& database, const CarPart& car);
    /// One of the catalogue's racer names; "Player" and six random digits when it has none.
    static std::string GenerateName(const ConfigDatabase& database, std::span<const std::string> taken = {});

    void Fields(auto& field) {
        field("ClientId", clientId);
        field("PublicId", publicId);
        field("PlayerName", playerName);
        field("SelectedDeck", selectedDeck);
        field("FlagId", flagId);
        field("ProfileImageId", profileImageId);
        field("Trophies", trophies);
        field("BestLap", bestLap);
        field("IsBot", isBot);
        field("BotDifficulty", botDifficulty);
        field("BotProfile", botProfile);
    }
};

}  // namespace velkor
