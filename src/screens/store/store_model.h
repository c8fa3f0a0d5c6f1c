#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/economy/store_pack_data.h"
#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"
#include "engine/math/color.h"
#include "foundation/unique_id.h"
#include "screens/home/piggy_bank_model.h"

namespace velkor {

/// What the store screen draws: its sections in the order they are shown, each with its tiles.
struct StoreModel {
    /// An upgrade kit pictured on a chest of kits.
    struct UpgradeKitData {
        std::string IconUpgradeKit;  ///< the kit currency's icon
        std::string IconBadge;
    };

    /// One tile. A colour of all four components 0 leaves the template's.
    struct Pack {
        virtual ~Pack() = default;

        UniqueId Id;  ///< of the store pack, or of the daily deal
        PackCategory Category = PackCategory::Soft;
        std::string Title;
        std::string Price;   ///< as shown
        std::string Reward;  ///< the amount given, as a decimal number
        std::optional<std::string> Picture;
        std::optional<std::string> Discount, BestOffer, MostPopular;  ///< badge texts
        Color ColorBg = Color::Clear;
        std::optional<std::string> CarThumb1, CarThumb2;
        std::optional<UpgradeKitData> UpgradeKitThumb1, UpgradeKitThumb2, UpgradeKitThumb3;
        Color ColorCarTier = Color::Clear;  ///< all zero hides the tier badge
        bool HideUpgradeKitRarity = false;
        std::string TextGuaranteed;
        std::string Subtitle;
        std::string TextGivesUpToNItems;
        std::string PriceIcon;  ///< the sprite of an in-game price's currency; empty for any other price
    };

    struct PiggyBank final : Pack {
        velkor::PiggyBankModel PiggyBankModel;
    };

    struct DailyDeal : Pack {
        bool SoldOut = false;
        bool IsFree = false;
    };

    /// A deal of soft currency.
    struct DailyDealSC final : DailyDeal {};

    struct DailyDealUpgradeKitSC final : DailyDeal {
        std::string Rarity;       ///< the rarity's background sprite
        std::string Module;       ///< the part's icon
        std::string CarCategory;  ///< the car category's icon
        std::string CarCategoryLbl;
        CarPartIdentifier PartIdentifier = CarPartIdentifier::master;
    };

    struct DailyDealBlueprint : DailyDeal {
        std::string CarCategory;  ///< the car category's icon
        std::string CarCategoryLbl;
    };
    /// Free or priced in soft currency.
    struct DailyDealBlueprintSC final : DailyDealBlueprint {};
    /// Priced in any other currency.
    struct DailyDealBlueprintHC final : DailyDealBlueprint {};

    /// One section.
    struct Divisor {
        std::vector<std::shared_ptr<Pack>> Packs;  ///< in display order
        std::optional<DateTime> RefreshAt;         ///< the daily deals' renewal; none for the rest
        bool Horizontal = false;                   ///< a section of chests
    };

    /// By the name of the category that fills the section, in the order shown.
    OrderedMap<std::string, Divisor> Divisors;
};

}  // namespace velkor
