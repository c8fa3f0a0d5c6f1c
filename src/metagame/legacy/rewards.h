/*
 * Models rewards in two layers: plain changes that hold the data, and reward types that wrap them
 * and know how to be applied or shown. `RewardOf` sends its change to the matching overload of a
 * `ChangeApplyer`, and the currency rewards send themselves to an `IRewardDisplayer` in the same
 * way. `Reward` gathers what one chest gave, and `OpenChestResponse` wraps that with a code and a
 * message. The `Fields` methods name each member for a visitor.
 */
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/economy/generic_currency.h"

/// The older reward model, in which the chest-slot routes still answer.
namespace velkor::legacy {

struct CurrencyChange {
    std::vector<GenericCurrency> currencies;

    // Members are passed as non-const references, so a visitor can fill them as well as read them.
    // The strings are the outward names, and renaming a member leaves them as they are.
    void Fields(auto& field) { field("currencies", currencies); }
};

/// A change that is just a number. Each kind is a type of its own.
template <class Kind>
struct AmountChange {
    // `Kind` is not used in the body, so a struct that is only declared will do as a tag. It keeps
    // `XpChange` and `ScoreChange` from being mixed up, though both hold one int.
    int amount = 0;

    void Fields(auto& field) { field("amount", amount); }
};

using UnlockPointsChange = AmountChange<struct UnlockPoints>;
using NameChange = AmountChange<struct NameChanges>;
using XpChange = AmountChange<struct Xp>;
using ScoreChange = AmountChange<struct Score>;

struct EloChange {
    int amount = 0;
    UniqueId carId;

    void Fields(auto& field) {
        field("amount", amount);
        field("tourId", carId);
    }
};

struct InventoryChange {
    int quantity = 0;
    UniqueId itemId;

    void Fields(auto& field) {
        field("quantity", quantity);
        field("itemId", itemId);
    }
};

struct CarUpgradeChange {
    UniqueId carId;
    CarPartIdentifier part = CarPartIdentifier::master;
    UniqueId upgradeId;

    void Fields(auto& field) {
        field("carId", carId);
        field("part", part);
        field("upgradeId", upgradeId);
    }
};

struct ChestChange {
    UniqueId itemId;

    void Fields(auto& field) { field("id", itemId); }
};

struct LoadoutChange {
    int slot = 0;

    void Fields(auto& field) { field("slot", slot); }
};

/// Makes the change that a reward stands for.
class ChangeApplyer {
public:
    virtual ~ChangeApplyer() = default;

    // A new kind of change needs its own overload here, and every concrete applier must then
    // implement it.
    virtual void Apply(const CurrencyChange& change) = 0;
    virtual void Apply(const UnlockPointsChange& change) = 0;
    virtual void Apply(const NameChange& change) = 0;
    virtual void Apply(const XpChange& change) = 0;
    virtual void Apply(const ScoreChange& change) = 0;
    virtual void Apply(const EloChange& change) = 0;
    virtual void Apply(const InventoryChange& change) = 0;
    virtual void Apply(const CarUpgradeChange& change) = 0;
    virtual void Apply(const ChestChange& change) = 0;
    virtual void Apply(const LoadoutChange& change) = 0;
};

template <class Change>
struct RewardOf : Change {
    // `*this` converts to its base `Change`, which picks the overload at compile time. An
    // `XpReward` thus reaches `Apply(const XpChange&)`.
    void Apply(ChangeApplyer& applyer) const { applyer.Apply(*this); }
};

// Declared ahead because the displayer names these types, while their `Show` bodies need the
// complete displayer.
struct CurrencyReward;
struct BlueprintReward;
struct UpgradeKitReward;

class IRewardDisplayer {
public:
    virtual ~IRewardDisplayer() = default;

    virtual void Show(const CurrencyReward& reward) = 0;
    virtual void Show(const BlueprintReward& reward) = 0;
    virtual void Show(const UpgradeKitReward& reward) = 0;
};

struct CurrencyReward : RewardOf<CurrencyChange> {
    void Show(IRewardDisplayer& displayer) const { displayer.Show(*this); }
};

// `Show` is not virtual but hidden by each derived type, so the static type decides. Copied into a
// `CurrencyReward`, such as `Reward::currency`, a blueprint reward is sliced and shows as plain
// currency.
struct BlueprintReward : CurrencyReward {
    void Show(IRewardDisplayer& displayer) const { displayer.Show(*this); }
};

struct UpgradeKitReward : CurrencyReward {
    void Show(IRewardDisplayer& displayer) const { displayer.Show(*this); }
};

// Structs and not aliases: two aliases of one `RewardOf` would be the same type, and
// `Reward::Item` could not tell them apart. An applier still gets the same `UnlockPointsChange`
// from both.
struct QuestPointsReward : RewardOf<UnlockPointsChange> {};
struct DailyChestUnlockPointsReward : RewardOf<UnlockPointsChange> {};
using NameChangeReward = RewardOf<NameChange>;
using XpReward = RewardOf<XpChange>;
using ScoreReward = RewardOf<ScoreChange>;
using EloReward = RewardOf<EloChange>;
using InventoryReward = InventoryChange;
using CarReward = RewardOf<InventoryReward>;
using CarUpgradeReward = RewardOf<CarUpgradeChange>;
using ChestReward = RewardOf<ChestChange>;
using LoadoutReward = RewardOf<LoadoutChange>;

/// Everything that comes out of one chest.
struct Reward {
    using Item = std::variant<CurrencyReward, QuestPointsReward, NameChangeReward, XpReward, CarReward,
                              ChestReward, LoadoutReward, DailyChestUnlockPointsReward>;

    std::optional<CurrencyReward> currency;
    std::optional<QuestPointsReward> questChestPoints;
    std::optional<NameChangeReward> nameChange;
    std::optional<XpReward> xp;
    std::vector<CarReward> cards;
    std::vector<ChestReward> chests;
    std::optional<LoadoutReward> loadout;
    std::optional<DailyChestUnlockPointsReward> dailyChestUnlockPoints;

    void AddReward(CarReward card) { cards.push_back(card); }
    // Replaces the currency held, where a card is appended: after 100 and then 50, only the 50
    // remains. Several currencies belong in one reward's `currencies` list.
    void AddReward(CurrencyReward reward) { currency = std::move(reward); }
    // Takes over the other reward's whole card list in place of this one's, and leaves the other
    // members alone.
    void AddCardReward(const Reward& other) { cards = other.cards; }

    /// What is present, in the order of the fields.
    std::vector<Item> Rewards() const;

    void Fields(auto& field) {
        field("currency", currency);
        field("questChestPoints", questChestPoints);
        field("nameChange", nameChange);
        field("xp", xp);
        field("cards", cards);
        field("chests", chests);
        field("loadout", loadout);
        field("dailyChestUnlockPointsReward", dailyChestUnlockPoints);
    }
};

struct OpenChestResponse {
    std::string code;
    std::string msg;
    Reward reward;

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("reward", reward);
    }
};

}  // namespace velkor::legacy
