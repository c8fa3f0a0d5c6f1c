/*
 * Describes a chest from two sides: how it looks and what it drops. A GachaData record holds the
 * sprites, text keys and advertised kits of one chest, while GachaRewards maps a chest id to
 * groups of weighted rewards. The id ties the two together. The drawing itself is not done here;
 * these types only hold its input and name their fields for loading.
 */
#pragma once

#include <string>
#include <vector>

#include "data/economy/rewards.h"
#include "engine/math/color.h"
#include "foundation/text/localizer.h"

namespace velkor {

enum class GachaType { Bronze, Silver, Gold, Diamond, FirstPlace, SecondPlace, ThirdPlace, Tutorial };
VELKOR_ENUM_NAMES(GachaType, Bronze, Silver, Gold, Diamond, FirstPlace, SecondPlace, ThirdPlace, Tutorial);

/// How one kind of chest is presented.
struct GachaData {
    UniqueId id;
    std::string icon;        ///< sprite name
    std::string iconOpened;  ///< sprite name
    std::string templateName;
    std::string titleKey;
    GachaType type = GachaType::Bronze;
    Color colorBg;
    std::string carThumb1;  ///< sprite name
    std::string carThumb2;  ///< sprite name
    int carTier = 0;
    std::string textGuaranteedKey;
    std::string textGachaName;          ///< a localization key
    std::vector<UniqueId> upgradeKits;  ///< the two or three kits that it advertises

    std::string Title() const { return LocalizedText(titleKey); }

    void Fields(auto& field) {
        field("id", id);
        field("icon", icon);
        field("iconOpened", iconOpened);
        // `template` is a C++ keyword, so the member cannot bear the name of its key.
        field("template", templateName);
        field("titleKey", titleKey);
        field("gachaType", type);
        field("colorBg", colorBg);
        field("carThumb1", carThumb1);
        field("carThumb2", carThumb2);
        field("carTier", carTier);
        field("textGuaranteedKey", textGuaranteedKey);
        field("textGachaName", textGachaName);
        field("upgradeKits", upgradeKits);
    }
};

/// What the chests drop.
struct GachaRewards {
    static constexpr std::string_view TypeName = "GachaRewards";

    // Holds a range of amounts where RewardData holds a single one. Left at its defaults it is a
    // NoPrize of 0 to 0.
    struct RewardSeed {
        UniqueId id;
        RewardType type = RewardType::NoPrize;
        int minAmount = 0;
        int maxAmount = 0;

        void Fields(auto& field) {
            field("id", id);
            field("type", type);
            field("minAmount", minAmount);
            field("maxAmount", maxAmount);
        }
    };

    struct WeightedReward {
        RewardSeed reward;
        // With weights 1 and 3 in a group, the second reward is three times as likely as the
        // first; the weights need not add up to 100.
        int weight = 0;  ///< relative to the others of its group

        void Fields(auto& field) {
            field("reward", reward);
            field("weight", weight);
        }
    };

    struct GachaConfig {
        GachaType type = GachaType::Bronze;
        std::vector<std::vector<WeightedReward>> rewards;  ///< one draw from each group

        void Fields(auto& field) {
            field("type", type);
            field("rewards", rewards);
        }
    };

    OrderedMap<UniqueId, GachaConfig> gachas;  ///< by chest id

    // Replaces the whole table instead of merging: a chest that the new data lacks is gone
    // afterwards, and references into the old entries must not be kept across this call.
    void ReceiveData(GachaRewards data) { gachas = std::move(data.gachas); }

    void Fields(auto& field) { field("gachas", gachas); }
};

}  // namespace velkor
