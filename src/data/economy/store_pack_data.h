/*
 * Describes what the store sells: where a pack is shelved, how it looks, what it costs and what it
 * gives. StorePackData keeps the presentation itself and takes price, rewards and badges from its
 * PackConfig. Through IBuyable, a wallet can check and debit a pack without knowing its type.
 * BuyInfo and Rewards read through `config`, which therefore has to be set first.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/injection/configured_asset.h"
#include "data/store/buyable.h"
#include "foundation/text/localizer.h"

namespace velkor {

/// Where a pack is sold.
enum class PackCategory {
    Soft,
    Hard,
    ChestBlueprint,
    Offer,
    NameChange,
    Subscription,
    Deck,
    Daily,
    ChestUpgradeKit,
    PiggyBank
};
VELKOR_ENUM_NAMES(PackCategory, Soft, Hard, ChestBlueprint, Offer, NameChange, Subscription, Deck, Daily,
                  ChestUpgradeKit, PiggyBank);

// Covers the two chest shelves only. It judges by shelf and not by contents, so a pack under Offer
// that holds a ChestReward is not a chest here.
constexpr bool IsChest(PackCategory category) {
    return category == PackCategory::ChestBlueprint || category == PackCategory::ChestUpgradeKit;
}

struct PackConfig {
    static constexpr std::string_view TypeName = "PackConfig";

    /// The badges that the store puts on the pack.
    struct AttributesConfig {
        // An optional tells a badge that is not set from one that is set to false or, for the
        // discount, to 0.
        std::optional<bool> isBestOffer;
        std::optional<float> discount;
        std::optional<bool> mostPopular;

        void Fields(auto& field) {
            field("IsBestOffer", isBestOffer);
            field("Discount", discount);
            field("MostPopular", mostPopular);
        }
    };

    BuyableInfo buyInfo;
    std::vector<RewardData> rewards;
    AttributesConfig attributes;

    void Fields(auto& field) {
        field("BuyInfo", buyInfo);
        field("Rewards", rewards);
        field("Attributes", attributes);
    }
};

/// Something on the store's shelves.
struct StorePackData final : ConfiguredAsset<PackConfig>, IBuyable {
    std::string name;
    std::string titleKey;
    std::string descriptionKey;  ///< empty for none
    std::string picture;         ///< sprite name
    std::string pictureModel;    ///< template name; empty for none
    PackCategory category = PackCategory::Soft;
    int uiRewardAnimationIndex = 0;

    std::string Title() const { return LocalizedText(titleKey); }

    UniqueId GetUniqueId() const override { return id; }
    // The reference points into the configuration, so it must not be kept longer than that
    // configuration lives.
    const BuyableInfo& BuyInfo() const override { return config->buyInfo; }
    // Converted anew at each call, without the records of type NoPrize; keep the result when
    // looping over it.
    std::vector<Reward> Rewards() const override { return CastToRewards(config->rewards); }

    void Fields(auto& field) {
        field("id", id);
        field("name", name);
        field("titleKey", titleKey);
        field("descriptionKey", descriptionKey);
        field("picture", picture);
        field("pictureModel", pictureModel);
        field("category", category);
        field("uiRewardAnimationIndex", uiRewardAnimationIndex);
    }
};

}  // namespace velkor
