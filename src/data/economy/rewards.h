#pragma once

#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/cars/customization_type.h"
#include "foundation/unique_id.h"

namespace velkor {

/// Soft or hard currency.
struct CurrencyReward {
    UniqueId currencyId;
    int amount = 0;

    bool operator==(const CurrencyReward&) const = default;
};

struct BlueprintReward : CurrencyReward {};
struct UpgradeKitReward : CurrencyReward {};

/// Trophies that a car won, or lost when negative.
struct EloReward {
    int amount = 0;
    UniqueId carId;

    bool operator==(const EloReward&) const = default;
};

struct CarReward {
    UniqueId carId;

    bool operator==(const CarReward&) const = default;
};

struct CarUpgradeReward {
    UniqueId carId;
    CarPartIdentifier part = CarPartIdentifier::master;
    UniqueId upgradeId;

    bool operator==(const CarUpgradeReward&) const = default;
};

struct ChestReward {
    UniqueId chestId;

    bool operator==(const ChestReward&) const = default;
};

struct FuelReward {
    UniqueId carId;
    int amount = 0;

    bool operator==(const FuelReward&) const = default;
};

struct CarCustomizationReward {
    UniqueId customizationId;
    CustomizationType type = CustomizationType::Pattern;
    UniqueId carId;

    bool operator==(const CarCustomizationReward&) const = default;
};

/// Anything that a player can be given. A visitor's `CurrencyReward` overload also takes blueprints and
/// upgrade kits, unless it has overloads of their own.
using Reward = std::variant<CurrencyReward, BlueprintReward, UpgradeKitReward, EloReward, CarReward,
                            CarUpgradeReward, ChestReward, FuelReward, CarCustomizationReward>;

enum class RewardType { NoPrize, Soft, Hard, UpgradeKit, Blueprint, Gacha, Chest, Fuel };
VELKOR_ENUM_NAMES(RewardType, NoPrize, Soft, Hard, UpgradeKit, Blueprint, Gacha, Chest, Fuel);

/// A reward as configuration files and server replies write it.
struct RewardData {
    UniqueId id;  ///< of the currency, chest or car
    int amount = 0;
    RewardType type = RewardType::NoPrize;

    /// None for a record of no kind.
    std::optional<Reward> ToReward() const;

    bool operator==(const RewardData&) const = default;

    void Fields(auto& field) {
        field("id", id);
        field("amount", amount);
        field("type", type);
    }
};

/// Leaves out the records of no kind.
std::vector<Reward> CastToRewards(std::span<const RewardData> records);

/// The rewards with every amount of one currency of one kind (two drops of one car's blueprints) summed into
/// its first, in the order of the first of each; the rest as they are.
std::vector<Reward> OnePerCurrency(std::span<const Reward> rewards);

}  // namespace velkor
