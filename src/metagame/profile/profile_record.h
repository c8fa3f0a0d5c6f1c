/*
 * Holds the player's progress as nested plain structs, each with a defaulted `==` and a `Fields`
 * that passes its members to a visitor under their stored names. The members are passed as they
 * are, not as constants, so one list can serve both reading and writing. Equality lets the profile
 * find what a change touched and copy only what differs. The structs are aggregates, some of them
 * filled by position or by designator, so the order of their members matters as well as their
 * names.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/cars/customization_type.h"
#include "metagame/profile/daily_deals.h"
#include "metagame/profile/player_offer.h"

namespace velkor {

/// Everything of the player's progress, as a plain record: the backend stores it as it is, the economy's
/// rules change it, the wire reply wraps it, and the game's profile is made from it. Its fields are named
/// once, here, for the store and the wire alike. It holds no secret: the access token that the player signs
/// in with is the sign-in's (`SignedInProfile`).
struct ProfileRecord {
    // Amounts by currency id; `Refresh` counts a currency without an entry as 0.
    struct WalletResposne {
        OrderedMap<UniqueId, int> currencies;

        bool operator==(const WalletResposne&) const = default;

        void Fields(auto& field) { field("Currencies", currencies); }
    };

    /// When a car's tank is full again.
    struct ServiceResponse {
        std::optional<DateTime> fulfillsAt;

        bool operator==(const ServiceResponse&) const = default;

        void Fields(auto& field) { field("FulfillsAt", fulfillsAt); }
    };

    // The entry of an owned car; `WriteTo` adds none for the rest. Its `==` helps decide whether
    // `Refresh` brings the car up to date, so a new member counts there at once.
    struct CarResponse {
        UniqueId carId;
        bool isNew = false;
        PartLevels parts;
        ServiceResponse service;
        std::optional<UniqueId> activePattern;
        std::optional<UniqueId> activeDecal;
        std::optional<UniqueId> activePaint;

        bool operator==(const CarResponse&) const = default;

        void Fields(auto& field) {
            // The keys are spelled apart from the members (`carID` for `carId`), and have to stay
            // as the stored data has them.
            field("carID", carId);
            field("isNew", isNew);
            field("parts", parts);
            field("service", service);
            field("activePattern", activePattern);
            field("activeDecal", activeDecal);
            field("activePaint", activePaint);
        }
    };

    // A look bought for one car. The list is meant to grow at its end: `CarChanged` takes a
    // shorter list or a different beginning as a change to any car.
    struct CustomizationResponse {
        UniqueId customizationId;
        UniqueId carId;
        CustomizationType type = CustomizationType::Pattern;

        bool operator==(const CustomizationResponse&) const = default;

        void Fields(auto& field) {
            field("customizationID", customizationId);
            field("carID", carId);
            field("type", type);
        }
    };

    struct ProfileMetadata {
        int receivedChests = 0;

        bool operator==(const ProfileMetadata&) const = default;

        void Fields(auto& field) { field("ReceivedChests", receivedChests); }
    };

    struct TrophiesPerCarResponse {
        // The most that the car has held: it stays when `currentTrophies` falls, and tells the
        // highest tour unlocked.
        int maxTrophies = 0;
        int currentTrophies = 0;
        // Stored because trophies alone do not settle it: staying in a tour and entering it have
        // separate thresholds.
        UniqueId currentTour;

        bool operator==(const TrophiesPerCarResponse&) const = default;

        void Fields(auto& field) {
            field("MaxTrophies", maxTrophies);
            field("CurrentTrophies", currentTrophies);
            field("CurrentTour", currentTour);
        }
    };

    struct TrophiesResponse {
        OrderedMap<UniqueId, TrophiesPerCarResponse> trophiesPerCar;
        // None when no highest total is kept; `AddTourTrophies` then leaves it so, rather than
        // starting from 0.
        std::optional<int> maxTrophies;

        bool operator==(const TrophiesResponse&) const = default;

        void Fields(auto& field) {
            field("TrophiesPerCar", trophiesPerCar);
            field("MaxTrophies", maxTrophies);
        }
    };

    struct FTUEProfile {
        std::vector<std::string> completedSteps;

        bool operator==(const FTUEProfile&) const = default;

        void Fields(auto& field) { field("CompletedSteps", completedSteps); }
    };

    struct WinStreak {
        int current = 0;
        int max = 0;

        bool operator==(const WinStreak&) const = default;

        void Fields(auto& field) {
            field("current", current);
            field("max", max);
        }
    };

    /// How often a car finished in each position, and its top speed.
    struct CarStat {
        // One count for each finishing place; the sum over all cars is `RaceCount`.
        std::vector<int> racePosCount;
        float maxSpeed = 0.0f;

        bool operator==(const CarStat&) const = default;

        void Fields(auto& field) {
            field("RacePosCount", racePosCount);
            field("MaxSpeed", maxSpeed);
        }
    };

    struct PlayerStats {
        WinStreak winStreak;
        OrderedMap<UniqueId, CarStat> carsStats;
        // In whole milliseconds, while `bestTimes` is in seconds; 0 before the first lap.
        int bestLap = 0;

        bool operator==(const PlayerStats&) const = default;

        void Fields(auto& field) {
            field("WinStreak", winStreak);
            field("CarsStats", carsStats);
            field("BestLap", bestLap);
        }
    };

    // Makes the history's `Deck` key hold an object with an `Id` inside, not a bare id.
    struct RaceHistoryCarEntry {
        UniqueId id;

        bool operator==(const RaceHistoryCarEntry&) const = default;

        void Fields(auto& field) { field("Id", id); }
    };

    struct RaceHistoryEntry {
        UniqueId matchId;
        UniqueId trackId;
        UniqueId playerId;
        int trophies = 0;
        std::vector<float> lapTimesSeconds;
        RaceHistoryCarEntry deck;
        int position = 0;

        bool operator==(const RaceHistoryEntry&) const = default;

        void Fields(auto& field) {
            field("MatchID", matchId);
            field("TrackID", trackId);
            field("PlayerID", playerId);
            field("Trophies", trophies);
            field("LapTimesSeconds", lapTimesSeconds);
            field("Deck", deck);
            field("Position", position);
        }
    };

    struct PiggyBankResponse {
        // `AddPoints` keeps it from 0 to the tier's `maxPoints`.
        int fillPoints = 0;
        int tier = 0;
        // Without a date `ShowLastChance` is false; `Reset` clears it.
        std::optional<DateTime> scheduledResetDate;

        bool operator==(const PiggyBankResponse&) const = default;

        void Fields(auto& field) {
            field("FillPoints", fillPoints);
            field("Tier", tier);
            field("ScheduledResetDate", scheduledResetDate);
        }
    };

    std::optional<std::string> name;
    /// Whether the player has named themselves, rather than kept the name they were made with.
    bool nameChosen = false;
    UniqueId publicId;
    // By track id; `GetBestTime` reads a track without an entry as 0.
    OrderedMap<UniqueId, float> bestTimes;
    WalletResposne wallet;
    // A car may be listed only once: `FillGarage` throws on a second entry with the same id.
    std::vector<CarResponse> cars;
    std::vector<CustomizationResponse> customizations;
    // May be an id that the catalogue lacks: `FlagId()` then gives a fallback and leaves this as
    // it is.
    UniqueId flagId;
    UniqueId profileImageId;
    ProfileMetadata metadata;
    TrophiesResponse playerTrophies;
    // Has to name a car of the catalogue, or the profile's constructor throws.
    UniqueId activeCarId;
    std::vector<UniqueId> collectedTrophyRoadRewards;
    std::vector<UniqueId> pendingChests;
    std::vector<PlayerOffer> offers;
    DailyDeals dailyDeals;
    FTUEProfile ftue;
    PlayerStats stats;
    std::vector<RaceHistoryEntry> recentMatches;
    std::optional<DateTime> lastOrderCreatedAt;
    // None for a player without a bank; `AddPoints` then makes one, of tier 0 and empty.
    std::optional<PiggyBankResponse> piggyBank;

    bool operator==(const ProfileRecord&) const = default;

    // A new member needs its own line here. The defaulted `==` takes it in by itself, but without
    // a line it would not reach the store or the wire.
    void Fields(auto& field) {
        field("Name", name);
        field("NameChosen", nameChosen);
        field("PublicId", publicId);
        field("BestTimes", bestTimes);
        field("Wallet", wallet);
        field("Cars", cars);
        field("Customizations", customizations);
        field("FlagId", flagId);
        field("ProfileImageId", profileImageId);
        field("Metadata", metadata);
        field("PlayerTrophies", playerTrophies);
        field("ActiveCarId", activeCarId);
        field("CollectedTrophyRoadRewards", collectedTrophyRoadRewards);
        field("PendingChests", pendingChests);
        field("Offers", offers);
        field("DailyDeals", dailyDeals);
        field("FTUE", ftue);
        field("Stats", stats);
        field("RecentMatches", recentMatches);
        field("LastOrderCreatedAt", lastOrderCreatedAt);
        field("PiggyBank", piggyBank);
    }
};

}  // namespace velkor
