/*
 * Turns a chest's reward configuration into a pop-up of percentages, with a card for each roll and
 * a row for each tier in it. BuildViewModel does the arithmetic and makes the texts without
 * touching a view, so the template at the end can fill one through it as well. The view's Setup
 * spawns the lists, which spawn their cells; a layout function binds the labels of each before its
 * own Setup writes to them. Closing goes the other way: the button raises the view's event, and
 * the controller plays the sound and steps back.
 */
#include "screens/rewards/chest_drop_rate_popup.h"

#include <cmath>
#include <map>
#include <set>

#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "engine/core/letter_case.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "foundation/text/string_formatter.h"
#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

using namespace theme;

/// The list's height in canvas units beyond which it scrolls, so that the pop-up stays clear of the screen's
/// edges; below it the panel fits the rolls.
constexpr float MaxListHeight = 560.0f;

// Both the weight sum and the rows go through this test, so the percentages are shares among
// upgrade kits and blueprints alone. With weights of 60 for some other kind and 30 and 10 for kits
// of two rarities, the sum is 40 and the rows read 75% and 25%.
bool TakesPart(const GachaRewards::WeightedReward& entry) {
    return entry.reward.type == RewardType::UpgradeKit || entry.reward.type == RewardType::Blueprint;
}

// The result ends a localization key, so renaming an enumerator changes the key that is looked up.
// The cast matters because std::tolower is undefined for most negative values, which a plain char
// can hold.
std::string LowerName(auto value) {
    std::string name(EnumName(value));
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return name;
}

void BuildDropRateCell(DropRateCell& cell) {
    Compose(
        cell,
        Row(Gap::Small, Block(Color::White).Size(12, 56).Rounded(6).Into(cell.tierBar),
            Body().Grow().Into(cell.labelCellName), Digits(TextSize::Body).Into(cell.labelDropRate),
            Digits(TextSize::Body).Width(112).AlignX(Align::End).Tint(Colors::Accent).Into(cell.labelChance))
            .Height(64));
}

void BuildDropRateList(DropRateList& list) {
    Compose(list,
            Card(Gap::Tiny, Heading().Into(list.labelRoll), Column(Gap::Tiny).Into(list.containerDropRates))
                .Padding(Gap::Medium));
}

}  // namespace

void DropRateCell::Setup(const DropRateCellModel& model) {
    labelCellName->SetText(model.cellName);
    labelDropRate->SetText(model.dropRate);
    labelChance->SetText(model.chance);
    tierBar->SetColor(model.colorTier);
}

void DropRateList::Setup(const ChestDropRateListModel& model) {
    labelRoll->SetText(model.textRoll);
    for (const DropRateCellModel& cell : model.cells)
        Spawn(*containerDropRates, BuildDropRateCell).Setup(cell);
}

void ChestDropRatePopupView::Setup(const ChestDropRatePopupViewModel& model) {
    labelHeader->SetText(model.textHeader);
    for (const ChestDropRateListModel& list : model.lists)
        Spawn(*containerDropRates, BuildDropRateList).Setup(list);
    // The rebuild comes before the measurement so that the preferred height counts the lists just
    // spawned. Content 300 units tall gets a scroll area of 300, while content of 900 is held at
    // 560 and scrolls.
    containerDropRates->RebuildLayout();
    scrollDropRates->SetHeight(
        std::min(containerDropRates->PreferredLength(UIAxis::Vertical), MaxListHeight));
}

void BuildChestDropRatePopupView(ChestDropRatePopupView& view) {
    PopUp(view,
          Column(Gap::Large, Title().Into(view.labelHeader),
                 VerticalScroll(Column(Gap::Medium).Into(view.containerDropRates))
                     .Size(760, MaxListHeight)
                     .Into(view.scrollDropRates)),
          CloseButton().OnClick([&view] { view.CloseButtonPress(); }));
}

auto ViewControllerFactory::CreateChestDropRatePopupController(UniqueId gachaId, std::string gachaName) const
    -> Made<ChestDropRatePopupController> {
    return Make<ChestDropRatePopupController>(gachaId, std::move(gachaName));
}

std::optional<int> ChestDropRatePopupController::GetRewardTier(const ConfigDatabase& database,
                                                               const GachaRewards::RewardSeed& seed) {
    if (seed.type == RewardType::UpgradeKit) return GetUpgradeKitRarity(database, seed.id);
    if (seed.type == RewardType::Blueprint) return GetBlueprintCarTier(database, seed.id);
    return 0;
}

int ChestDropRatePopupController::GetUpgradeKitRarity(const ConfigDatabase& database, UniqueId currencyId) {
    const auto kit = std::dynamic_pointer_cast<UpgradeKitData>(database.Currencies().Get(currencyId));
    // The cast gives null for a currency of another type, and that entry then counts as tier 0;
    // unlike a blueprint without a car, it is not dropped.
    return kit ? static_cast<int>(kit->rarity) : 0;
}

std::optional<int> ChestDropRatePopupController::GetBlueprintCarTier(const ConfigDatabase& database,
                                                                     UniqueId blueprintId) {
    const auto car = database.GetCarFromBlueprintID(blueprintId);
    if (!car) return std::nullopt;
    return car->config->tier;
}

ChestDropRatePopupViewModel ChestDropRatePopupController::BuildViewModel(
    const ConfigDatabase& database, const GachaRewards::GachaConfig& config, const std::string& gachaName) {
    ChestDropRatePopupViewModel model{LocalizedText("chest_drop_rate_popup.title", gachaName), {}};
    RewardType kind = RewardType::Blueprint;  // a row is named by the last kind of its roll
    for (const auto& roll : config.rewards) {
        int sum = 0;
        for (const auto& entry : roll)
            if (TakesPart(entry)) sum += entry.weight;
        // Weights that add up to nothing give no chances to show.
        if (sum <= 0) continue;

        // The three maps get their keys together, so the at() calls below find each tier that
        // `min` holds. Being ordered, `min` also puts the rows in rising tier order.
        std::map<int, int> min, max;
        std::map<int, float> chance;
        for (const auto& entry : roll) {
            if (!TakesPart(entry)) continue;
            const std::optional<int> tier = GetRewardTier(database, entry.reward);
            if (!tier) continue;  // a blueprint that unlocks no car
            kind = entry.reward.type;
            const auto [low, _] = min.try_emplace(*tier, entry.reward.minAmount);
            low->second = std::min(low->second, entry.reward.minAmount);
            const auto [high, __] = max.try_emplace(*tier, entry.reward.maxAmount);
            high->second = std::max(high->second, entry.reward.maxAmount);
            // Entries of one tier pool their chances: weights 1 and 3 in tier 0 beside 4 in tier 1
            // give 12.5 + 37.5 = 50 and 50. A blueprint skipped above still counts in the sum, so
            // the rows can total less than 100.
            chance[*tier] += static_cast<float>(entry.weight) * 100.0f / static_cast<float>(sum);
        }

        // Numbered by the lists kept so far, not by place in the configuration: when the second of
        // three rolls yields no rows, the third is titled with the number 2.
        ChestDropRateListModel list{
            LocalizedText("chest_drop_rate_popup.roll", static_cast<int>(model.lists.size()) + 1), {}};
        for (const auto& [tier, least] : min) {
            const int most = max.at(tier);
            if (least < 1 || most < 1) continue;
            const std::string header = "chest_drop_rate_popup.cell_header_" + LowerName(kind);
            DropRateCellModel cell;
            if (kind == RewardType::Blueprint) {
                cell.cellName = LocalizedText(header, tier + 1);
            } else {
                const auto rarity =
                    static_cast<Rarity>(std::clamp(tier, 0, static_cast<int>(Rarity::Legendary)));
                cell.cellName = LocalizedText(header, LocalizedText("general.ratity_" + LowerName(rarity)));
            }
            // A single amount is written as the ends of a range are, "x5" beside "x2 - 4".
            cell.dropRate = StringFormatter::FormatAmount(least, true);
            if (most != least) cell.dropRate += " - " + Utils::FormatNumber(most);
            // Each row is rounded by itself, so a column need not total 100: three equal weights
            // show 33% each. In the default rounding mode a half goes to the even neighbour, and
            // 12.5 becomes 12%.
            cell.chance = fmt::format("{}%", static_cast<int>(std::nearbyint(chance.at(tier))));
            cell.colorTier = database.ColorPerTier().GetColorForTier(tier);
            list.cells.push_back(std::move(cell));
        }
        if (!list.cells.empty()) model.lists.push_back(std::move(list));
    }
    return model;
}

ChestDropRatePopupViewModel ChestDropRatePopupController::GetViewModel() {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    return BuildViewModel(database, database.GetGachaRewards().at(_gachaId), _gachaName);
}

void ChestDropRatePopupController::RegisterViewEvents() {
    _subscriptions += _view->OnClose.Subscribe([this] { OnClose(); });
}

void ChestDropRatePopupController::OnClose() {
    _gameContext.menuAudioPlayer->MainBack();
    _uiContext.popUpManager->Back();
}

ViewTemplate ChestDropRateTemplate() {
    return TemplateRow(BuildChestDropRatePopupView, [](ChestDropRatePopupView& view) {
        const auto database = ConfigDatabase::BuiltIn();
        // These names refer into the database, so the local pointer must live until Setup returns.
        // The first entry is taken unchecked, which requires a rewards table that is not empty.
        const auto& [id, config] = *database->GetGachaRewards().begin();
        view.Setup(ChestDropRatePopupController::BuildViewModel(*database, config,
                                                                database->Gachas().at(config.type)->Title()));
    });
}

}  // namespace velkor
