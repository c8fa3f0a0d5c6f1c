#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/items/rarity.h"
#include "data/race/game_mode.h"
#include "engine/core/ordered_map.h"
#include "foundation/unique_id.h"

namespace velkor {

/// The settings that belong to no one car, tour or item.
struct GameData {
    struct GlobalInfo {
        float secondsPerHard = 0.0f;  ///< chest waiting time that one unit of hard currency skips
        int maxNameChanges = 0;
        int maxLoadouts = 0;
        std::vector<std::string> racerNames;  ///< what the bots are called

        void Fields(auto& field) {
            field("secondsPerHard", secondsPerHard);
            field("maxNameChanges", maxNameChanges);
            field("maxLoadouts", maxLoadouts);
            field("racerNames", racerNames);
        }
    };

    struct ChestInfo {
        int numberOfSlots = 0;
        UniqueId dailyChest;
        UniqueId freeChest;
        std::vector<UniqueId> chestCycle;
        std::vector<UniqueId> tutorialChests;
        int maxDailyUnlockPoints = 0;
        int minDailyUnlockPoints = 0;

        void Fields(auto& field) {
            field("numberOfSlots", numberOfSlots);
            field("dailyChest", dailyChest);
            field("freeChest", freeChest);
            field("chestCycle", chestCycle);
            field("tutorialChests", tutorialChests);
            field("maxDailyUnlockPoints", maxDailyUnlockPoints);
            field("minDailyUnlockPoints", minDailyUnlockPoints);
        }
    };

    /// How a mode charges the energy bar, in fractions of the full bar. The lists go by rank, leader first.
    struct AbilityConfig {
        bool enabled = false;
        std::vector<float> chargePerSecond;  ///< by position
        float chargePerSecondOfDrift = 0.0f;
        float chargePerSecondOfBrake = 0.0f;
        float chargePerSecondOfSlipstreaming = 0.0f;
        std::vector<float> chargePerOvertake;

        void Fields(auto& field) {
            field("enabled", enabled);
            field("chargePerSecondPerPosition", chargePerSecond);
            field("chargePerSecondOfDrift", chargePerSecondOfDrift);
            field("chargePerSecondOfBrake", chargePerSecondOfBrake);
            field("chargePerSecondOfSlipstreaming", chargePerSecondOfSlipstreaming);
            field("chargePerOvertake", chargePerOvertake);
        }
    };

    struct SlipStreamingConfig {
        bool enabled = false;
        float minWidth = 0.0f;  ///< m
        float maxWidth = 0.0f;  ///< m
        float lifeTime = 0.0f;  ///< s
        float minSpeed = 0.0f;  ///< m/s
        float bonus = 0.0f;     ///< added to the stats factor in a full slipstream
        float minBonus = 0.0f;  ///< and in the faintest

        void Fields(auto& field) {
            field("enabled", enabled);
            field("minWidth", minWidth);
            field("maxWidth", maxWidth);
            field("lifeTime", lifeTime);
            field("minSpeed", minSpeed);
            field("bonus", bonus);
            field("minBonus", minBonus);
        }
    };

    struct GameModeInfo {
        int laps = 0;  ///< where no tour gives them
        int maxPlayers = 0;

        /// Shared with the matches of this mode: a change reaches every holder.
        std::shared_ptr<AbilityConfig> ability = std::make_shared<AbilityConfig>();
        SlipStreamingConfig slipStreaming;

        void Fields(auto& field) {
            field("laps", laps);
            field("maxPlayers", maxPlayers);
            field("ability", *ability);
            field("slipStreaming", slipStreaming);
        }
    };

    struct RarityItem {
        int initialLevel = 0;
        float softCost = 0.0f;
        float hardCost = 0.0f;

        void Fields(auto& field) {
            field("initialLevel", initialLevel);
            field("softCost", softCost);
            field("hardCost", hardCost);
        }
    };

    /// Service is the fuel that races spend and time refills.
    struct ServiceInfo {
        struct RangeInfo {
            float min = 0.0f;
            float max = 0.0f;

            void Fields(auto& field) {
                field("min", min);
                field("max", max);
            }
        };

        struct ServiceCost {
            UniqueId id;  ///< of a currency
            float amount = 0.0f;

            void Fields(auto& field) {
                field("id", id);
                field("amount", amount);
            }
        };

        RangeInfo range;
        std::vector<ServiceCost> serviceRecoveryCostPerMinute;

        void Fields(auto& field) {
            field("range", range);
            field("serviceRecoveryCostPerMinute", serviceRecoveryCostPerMinute);
        }
    };

    struct OfferInfo {
        static constexpr std::string_view OfferTimeBoxStartsAtSecondsKey = "OfferTimeBoxStartsAtSecondsKey";
        static constexpr std::string_view OffersSeenInCurrentTimeBoxKey = "OffersSeenInCurrentTimeBoxKey";

        int offerPopupTimeBoxSec = 0;
        int maxPopupsPerTimebox = 0;

        void Fields(auto& field) {
            field("offerPopupTimeboxSeconds", offerPopupTimeBoxSec);
            field("maxPopupsPerTimebox", maxPopupsPerTimebox);
        }
    };

    struct GameConfig {
        static constexpr std::string_view TypeName = "GameConfig";

        GlobalInfo global;
        ChestInfo chest;
        OrderedMap<GameMode, GameModeInfo> modes;
        OrderedMap<Rarity, RarityItem> rarity;
        ServiceInfo service;
        OfferInfo offer;

        void Fields(auto& field) {
            field("global", global);
            field("chest", chest);
            field("modes", modes);
            field("rarity", rarity);
            field("service", service);
            field("offer", offer);
        }
    };

    /// Null until the first load. Each load replaces it, so share it to keep it.
    std::shared_ptr<const GameConfig> config;

    const GameModeInfo& Mode(GameMode mode) const { return config->modes.at(mode); }

    void ReceiveData(GameConfig data) { config = std::make_shared<const GameConfig>(std::move(data)); }
};

}  // namespace velkor
