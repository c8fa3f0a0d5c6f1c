#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/cars/customization_type.h"
#include "data/economy/generic_currency.h"
#include "data/injection/configured_asset.h"
#include "data/items/rarity.h"
#include "data/store/buyable.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace velkor {

struct CustomizationConfig {
    Rarity rarity = Rarity::Common;
    std::vector<BuyInfoTier> buyInfoTiers;  ///< the price, indexed by the tier of the car
    CustomizationType type = CustomizationType::Pattern;
    int requiredCarLevel = 0;

    void Fields(auto& field) {
        field("rarity", rarity);
        field("buyInfoTiers", buyInfoTiers);
        field("type", type);
        field("requiredCarLevel", requiredCarLevel);
    }
};

struct PaintConfig : CustomizationConfig {
    static constexpr std::string_view TypeName = "PaintConfig";
};

struct DecalConfig : CustomizationConfig {
    static constexpr std::string_view TypeName = "DecalConfig";
};

struct PatternConfig : CustomizationConfig {
    static constexpr std::string_view TypeName = "PatternConfig";
};

/// One customization as it is sold for one car.
class CustomizationBuyable final : public IBuyable {
public:
    CustomizationBuyable(CarCustomizationReward reward, BuyableInfo price)
        : _reward(reward), _price(std::move(price)) {}

    UniqueId GetUniqueId() const override { return _reward.customizationId; }
    /// The look and the car it is sold for.
    const CarCustomizationReward& Look() const { return _reward; }
    const BuyableInfo& BuyInfo() const override { return _price; }
    std::vector<Reward> Rewards() const override { return {_reward}; }

private:
    CarCustomizationReward _reward;
    BuyableInfo _price;
};

/// A look that can be bought for a car: a paint, a decal or a pattern.
struct CustomizationData : ConfiguredAsset<CustomizationConfig> {
    virtual ~CustomizationData() = default;

    /// Throws when the tier has no price, or names one currency twice.
    std::shared_ptr<CustomizationBuyable> GenerateBuyable(UniqueId carId, int tier) const;
};

enum class PaintType { Metallic, Matte, Glossy };
VELKOR_ENUM_NAMES(PaintType, Metallic, Matte, Glossy);

struct PaintData final : CustomizationData {
    Color color;
    float roughness = 0.0f;
    float metallic = 0.0f;
    Color gradientLeft;  ///< of the swatch
    Color gradientRight;
    PaintType paintType = PaintType::Metallic;

    void Fields(auto& field) {
        field("id", id);
        field("color", color);
        field("roughness", roughness);
        field("metallic", metallic);
        field("gradientLeft", gradientLeft);
        field("gradientRight", gradientRight);
        field("paintType", paintType);
    }
};

struct DecalData final : CustomizationData {
    Color decalColor;
    std::string decalAlbedo;  ///< texture name
    float roughness = 0.0f;
    float metallic = 0.0f;
    std::string uiIcon;  ///< sprite name

    void Fields(auto& field) {
        field("id", id);
        field("decalColor", decalColor);
        field("decalAlbedo", decalAlbedo);
        field("roughness", roughness);
        field("metallic", metallic);
        field("uiIcon", uiIcon);
    }
};

struct PatternData final : CustomizationData {
    std::string patternAlbedo;  ///< texture name
    std::string patternNormal;  ///< texture name; empty for a smooth pattern
    Vector2 tiling{1.0f, 1.0f};
    Vector2 offset;
    std::string uiIcon;  ///< sprite name

    void Fields(auto& field) {
        field("id", id);
        field("patternAlbedo", patternAlbedo);
        field("patternNormal", patternNormal);
        field("tiling", tiling);
        field("offset", offset);
        field("uiIcon", uiIcon);
    }
};

}  // namespace velkor
