#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/canvas/ui_component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace velkor {

class ConfigDatabase;
class Graphic;
class Label;
class Picture;

/// The drop ranges of a chest, row by row: what each car tier or rarity may give, from least to most. The
/// chest-pack details list rewards instead; these rows are its other way of showing the same.
namespace PackChestDetailRows {

struct MinMax {
    int Min = 0;
    int Max = 0;
};

struct GenericDetailModel {
    std::string Title;
    int MinAmount = 0;
    int MaxAmount = 0;
    std::string Icon;
};

struct BlueprintDetailsModel {
    Color TierColor;
    GenericDetailModel Generic;
};

struct UpgradeKitDetailsModel {
    std::string RaritySprite;
    GenericDetailModel Generic;
};

/// By car tier (0-based), in its order: "Tier 3" and the tier's colour.
std::vector<BlueprintDetailsModel> GetBlueprintModels(const ConfigDatabase& database,
                                                      const std::map<int, MinMax>& byTier);
/// By rarity, in its order: the rarity's name and sprite; a value that is no rarity has no name.
std::vector<UpgradeKitDetailsModel> GetUpgradeKitModels(const ConfigDatabase& database,
                                                        const std::map<int, MinMax>& byRarity);

}  // namespace PackChestDetailRows

/// One drop-range row: its title, "x3 - x8", and the tier's colour or the rarity's sprite.
class ChestDetailItemView final : public UIComponent {
public:
    void Setup(const PackChestDetailRows::GenericDetailModel& model);
    void Setup(const PackChestDetailRows::BlueprintDetailsModel& model);
    void Setup(const PackChestDetailRows::UpgradeKitDetailsModel& model);

    Ref<Label> _title, _amountRange;
    Ref<Picture> _icon;
    Ref<Graphic> _tierBg;
};

}  // namespace velkor
