#pragma once

#include <string>

#include "data/cars/car_category.h"
#include "data/cars/car_part_identifier.h"
#include "data/items/rarity.h"
#include "engine/math/color.h"
#include "foundation/text/localizer.h"
#include "foundation/unique_id.h"

namespace velkor {

/// Blueprints unlock and level up one car; upgrade kits pay for one module of one category of car.
enum class CurrencyType { Soft, Hard, Blueprint, UpgradeKit };
VELKOR_ENUM_NAMES(CurrencyType, Soft, Hard, Blueprint, UpgradeKit);

struct CurrencyConfig {
    static constexpr std::string_view TypeName = "CurrencyConfig";

    std::string name;
    CurrencyType type = CurrencyType::Soft;

    /// Of an upgrade kit; other currencies leave these out or empty.
    Rarity rarity = Rarity::Common;
    std::string category;
    CarPartIdentifier module = CarPartIdentifier::master;

    void Fields(auto& field) {
        field("name", name);
        field("type", type);
        field("rarity", rarity);
        field("category", category);
        field("module", module);
    }
};

/// Anything that a wallet counts.
struct CurrencyData {
    virtual ~CurrencyData() = default;

    UniqueId id;
    std::string titleKey;
    std::string icon;            ///< sprite name
    std::string fontSpritesKey;  ///< its glyph, for prices written inside a text

    /// From the configuration.
    std::string name;
    CurrencyType type = CurrencyType::Soft;

    UniqueId GetUniqueId() const { return id; }
    std::string Title() const { return LocalizedText(titleKey); }
    /// The name that goes after an amount: for a blueprint, the plural under `PluralSuffix` for any amount
    /// but one. Every other currency is named by its kind and keeps its one name.
    std::string Title(int amount) const;
    static constexpr std::string_view PluralSuffix = "_many";

    virtual void ReceiveData(const CurrencyConfig& config);

    void Fields(auto& field) {
        field("id", id);
        field("titleKey", titleKey);
        field("icon", icon);
        field("fontSpritesKey", fontSpritesKey);
    }
};

struct UpgradeKitData final : CurrencyData {
    std::string spriteBadge;
    Color colorRarity;
    std::string spriteGlowRarity;

    /// From the configuration.
    Rarity rarity = Rarity::Common;
    CarCategories category = CarCategories::Drift;
    CarPartIdentifier module = CarPartIdentifier::master;

    /// Throws when the configuration names no category.
    void ReceiveData(const CurrencyConfig& config) override;

    void Fields(auto& field) {
        CurrencyData::Fields(field);
        field("spriteBadge", spriteBadge);
        field("colorRarity", colorRarity);
        field("spriteGlowRarity", spriteGlowRarity);
    }
};

}  // namespace velkor
