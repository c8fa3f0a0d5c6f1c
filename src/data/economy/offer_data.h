/*
 * Joins the look of a limited offer to its configured price, rewards and timing. The presentation
 * fields belong to the asset itself, while price and rewards are read through `config` at each
 * call, so the configuration must have arrived before BuyInfo or Rewards is used.
 */
#pragma once

#include <string>
#include <vector>

#include "data/injection/configured_asset.h"
#include "data/store/buyable.h"
#include "engine/math/color.h"

namespace velkor {

enum class OfferLayoutType { CarOffer, CurrencyOffer };
VELKOR_ENUM_NAMES(OfferLayoutType, CarOffer, CurrencyOffer);

struct OfferConfig {
    static constexpr std::string_view TypeName = "OfferConfig";

    BuyableInfo buyInfo;
    std::vector<RewardData> rewards;
    int discount = 0;  ///< percent; only shown, the price is final
    int duration = 0;  ///< s from the player's start of the offer
    int priority = 0;  ///< the highest is shown first

    void Fields(auto& field) {
        field("BuyInfo", buyInfo);
        field("Rewards", rewards);
        field("Discount", discount);
        field("Duration", duration);
        field("Priority", priority);
    }
};

/// A bundle that is on sale for a limited time.
struct OfferData : ConfiguredAsset<OfferConfig>, IBuyable {
    std::string headerKey;
    std::string subHeaderKey;
    OfferLayoutType layout = OfferLayoutType::CarOffer;
    bool isRecurrent = false;

    UniqueId GetUniqueId() const override { return id; }
    const BuyableInfo& BuyInfo() const override { return config->buyInfo; }
    // Builds a new list at each call and leaves out NoPrize records, so it can be shorter than the
    // configured one.
    std::vector<Reward> Rewards() const override { return CastToRewards(config->rewards); }

    void Fields(auto& field) {
        field("id", id);
        field("headerKey", headerKey);
        field("subHeaderKey", subHeaderKey);
        field("layout", layout);
        field("isRecurrent", isRecurrent);
    }
};

struct CarOfferData final : OfferData {
    std::string spriteCar;
    std::string spriteCardCar;
    Color cardColor;

    // Hides the base's Fields and does not override it, since a template cannot be virtual. Called
    // through an OfferData reference, it would skip the three car fields.
    void Fields(auto& field) {
        OfferData::Fields(field);
        field("spriteCar", spriteCar);
        field("spriteCardCar", spriteCardCar);
        field("cardColor", cardColor);
    }
};

}  // namespace velkor
