#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/cars/customization_type.h"
#include "metagame/profile/daily_deals.h"
#include "metagame/profile/player_offer.h"

namespace velkor {

/// The signed-in player, as the server knows them.
struct ProfileResponse {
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
            field("carID", carId);
            field("isNew", isNew);
            field("parts", parts);
            field("service", service);
            field("activePattern", activePattern);
            field("activeDecal", activeDecal);
            field("activePaint", activePaint);
        }
    };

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
        int maxTrophies = 0;
        int currentTrophies = 0;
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
        int bestLap = 0;

        bool operator==(const PlayerStats&) const = default;

        void Fields(auto& field) {
            field("WinStreak", winStreak);
            field("CarsStats", carsStats);
            field("BestLap", bestLap);
        }
    };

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
        int fillPoints = 0;
        int tier = 0;
        std::optional<DateTime> scheduledResetDate;

        bool operator==(const PiggyBankResponse&) const = default;

        void Fields(auto& field) {
            field("FillPoints", fillPoints);
            field("Tier", tier);
            field("ScheduledResetDate", scheduledResetDate);
        }
    };

    struct PrivateProfile {
        std::optional<std::string> name;
        UniqueId accessToken;
        UniqueId publicId;
        OrderedMap<UniqueId, float> bestTimes;
        WalletResposne wallet;
        std::vector<CarResponse> cars;
        std::vector<CustomizationResponse> customizations;
        UniqueId flagId;
        UniqueId profileImageId;
        ProfileMetadata metadata;
        TrophiesResponse playerTrophies;
        UniqueId activeCarId;
        std::vector<UniqueId> collectedTrophyRoadRewards;
        std::vector<UniqueId> pendingChests;
        std::vector<PlayerOffer> offers;
        DailyDeals dailyDeals;
        FTUEProfile ftue;
        PlayerStats stats;
        std::vector<RaceHistoryEntry> recentMatches;
        std::optional<DateTime> lastOrderCreatedAt;
        std::optional<PiggyBankResponse> piggyBank;

        bool operator==(const PrivateProfile&) const = default;

        void Fields(auto& field) {
            field("Name", name);
            field("AccessToken", accessToken);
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

    std::string code;
    std::string msg;
    PrivateProfile profile;

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("Profile", profile);
    }
};

/// What anybody may see of a player.
struct PublicProfileResponse {
    struct PublicProfile {
        std::string playerName;
        UniqueId publicId;
        std::vector<ProfileResponse::CarResponse> cars;
        UniqueId flagId;
        UniqueId profileImageId;
        ProfileResponse::TrophiesResponse playerTrophies;
        ProfileResponse::PlayerStats stats;
        std::vector<ProfileResponse::RaceHistoryEntry> recentMatches;

        void Fields(auto& field) {
            field("PlayerName", playerName);
            field("PublicId", publicId);
            field("Cars", cars);
            field("FlagId", flagId);
            field("ProfileImageId", profileImageId);
            field("PlayerTrophies", playerTrophies);
            field("Stats", stats);
            field("RecentMatches", recentMatches);
        }
    };

    std::string code;
    std::string msg;
    PublicProfile profile;

    /// What anybody may see of this player.
    static PublicProfileResponse Of(const ProfileResponse::PrivateProfile& player) {
        return {"200",
                "",
                {player.name.value_or(""), player.publicId, player.cars, player.flagId, player.profileImageId,
                 player.playerTrophies, player.stats, player.recentMatches}};
    }

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("Profile", profile);
    }
};

}  // namespace velkor
