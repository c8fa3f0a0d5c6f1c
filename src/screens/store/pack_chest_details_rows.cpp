/*
 * Turns a chest's drop ranges, keyed by tier or by rarity, into row models, and writes such a
 * model into the widgets of one row. Both builders walk a std::map, so the rows come out in
 * ascending key order however the ranges were added. The typed Setup overloads pass their Generic
 * part to the shared overload, then add the tier's colour or the rarity's sprite.
 */
#include "screens/store/pack_chest_details_rows.h"

#include <array>

#include "data/config_database.h"
#include "data/items/rarity.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "engine/scene/scene_object.h"
#include "foundation/text/localizer.h"
#include "foundation/text/string_formatter.h"

namespace velkor {

using namespace PackChestDetailRows;

std::vector<BlueprintDetailsModel> PackChestDetailRows::GetBlueprintModels(
    const ConfigDatabase& database, const std::map<int, MinMax>& byTier) {
    std::vector<BlueprintDetailsModel> rows;
    for (const auto& [tier, range] : byTier) {
        // The colour is looked up with the 0-based key, while the title shows it plus one: key 2
        // asks for colour 2 and reads 3.
        rows.push_back(
            {database.ColorPerTier().GetColorForTier(tier),
             {LocalizedText("general.tier") + " " + std::to_string(tier + 1), range.Min, range.Max, {}}});
    }
    return rows;
}

std::vector<UpgradeKitDetailsModel> PackChestDetailRows::GetUpgradeKitModels(
    const ConfigDatabase& database, const std::map<int, MinMax>& byRarity) {
    // Indexed by the rarity's number, so the order has to follow the Rarity values: 0 is common, 4
    // legendary.
    static constexpr std::array Keys{"general.ratity_common", "general.ratity_uncommon",
                                     "general.ratity_rare", "general.ratity_epic",
                                     "general.ratity_legendary"};
    std::vector<UpgradeKitDetailsModel> rows;
    for (const auto& [rarity, range] : byRarity) {
        // Tested before the cast and the index below: a key of -1 or 5 keeps its row and its
        // amounts, with an empty sprite and title.
        const bool known = rarity >= 0 && rarity < std::ssize(Keys);
        rows.push_back({known ? database.GetRaritySprite(static_cast<Rarity>(rarity)) : std::string(),
                        {known ? LocalizedText(Keys[rarity]) : std::string(), range.Min, range.Max, {}}});
    }
    return rows;
}

void ChestDetailItemView::Setup(const GenericDetailModel& model) {
    _title->SetText(model.Title);
    _amountRange->SetText(StringFormatter::FormatAmount(model.MinAmount, true) + " - " +
                          StringFormatter::FormatAmount(model.MaxAmount, true));
}

void ChestDetailItemView::Setup(const BlueprintDetailsModel& model) {
    Setup(model.Generic);
    _tierBg->SetColor(model.TierColor);
    _tierBg->Owner().SetActive(true);
}

void ChestDetailItemView::Setup(const UpgradeKitDetailsModel& model) {
    Setup(model.Generic);
    _icon->SetSprite(model.RaritySprite);
}

}  // namespace velkor
