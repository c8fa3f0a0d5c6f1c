/*
 * Turns a car and one of its parts into the plain values that the upgrade screen shows. `For`
 * settles the state first and passes it to the helpers, so the sections of the screen agree on
 * whether the step is a tune-up, a level-up, blocked or absent. The helpers read prices from the
 * upgrade level, balances from the player's wallet and power from the car's current and simulated
 * attributes. Nothing here changes the car or the wallet.
 */
#include "screens/garage/module_upgrade_model.h"

#include "data/config_database.h"
#include "data/store/prices.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/game_context.h"

namespace velkor {
namespace {

using State = ModuleUpgradeViewState;
// The master part stands for the car as a whole: its level is used as the car's level, and its
// next upgrade as the car's.
constexpr auto Master = CarPartIdentifier::master;

// Gives the id and amount of the first cost of the given type. A null price gives a default pair,
// and callers read an empty id as "no cost of this type", so they must test the id before they use
// the amount.
std::pair<UniqueId, int> FirstCost(const GameContext& gameContext,
                                   const std::shared_ptr<const UpgradeLevel>& price, CurrencyType type) {
    if (!price) return {};
    return Utils::GetFirstCurrencyCostByType(*price, type, gameContext.configDatabase->Currencies());
}

// Compares the blueprints in the wallet with those the car's next level costs. With 12 owned and
// 20 needed it returns 12 and 20. A maxed master part leaves both at 0, while -1 in both marks a
// car with nothing left to buy or a price without blueprints.
ModuleBlueprintContatinerTipViewModel GetBlueprintModel(const GameContext& gameContext, const CarItem& car) {
    ModuleBlueprintContatinerTipViewModel model{.carLevel = car.GetCurrentLevel(Master)};
    if (car.IsPartMaxed(Master)) return model;
    if (car.IsTotallyMaxed()) return {model.carLevel, -1, -1};
    // A car not yet owned has no level to buy, so its unlock cost takes the place of the next
    // upgrade.
    const auto price = car.Owned() ? car.GetNextPartUpgrade(Master) : car.GetUnlockCost();
    const auto [id, needed] = FirstCost(gameContext, price, CurrencyType::Blueprint);
    if (id.IsEmpty()) return {model.carLevel, -1, -1};
    return {model.carLevel, gameContext.privateProfile->userWallet.GetCurrencyAmount(id), needed};
}

/// -1 for a part without a next step or a step without a soft price.
int GetSoftCurencyCost(const GameContext& gameContext, const std::shared_ptr<const UpgradeLevel>& next) {
    const auto [softId, soft] = FirstCost(gameContext, next, CurrencyType::Soft);
    return softId.IsEmpty() ? -1 : soft;
}

// Fills the price and the kit count of the next step. In the states that sell nothing it returns
// early with both kit counts at 0, which `ShortOfKits` does not take for a shortage.
ModuleActionButtonsViewModel GetActionButtonsModel(const GameContext& gameContext, const CarItem& car,
                                                   CarPartIdentifier part, State state) {
    const ConfigDatabase& database = *gameContext.configDatabase;
    const bool maxed = car.IsPartMaxed(part);
    // Null for a maxed part, which the cost helpers accept and turn into "no price".
    const auto next = maxed ? nullptr : car.GetNextPartUpgrade(part);
    ModuleActionButtonsViewModel model{.state = state, .part = part};
    model.currencyCost = GetSoftCurencyCost(gameContext, next);
    // A level-up step may cost kits as well as coins: the whole price is shown before the press.
    if (state != State::TuneUp && state != State::LevelUp) return model;

    const auto [kitId, kits] = FirstCost(gameContext, next, CurrencyType::UpgradeKit);
    if (kitId.IsEmpty()) {
        // Equal values keep `ShortOfKits` false, so the step can still be bought, and a negative
        // need tells the view to hide the kit row.
        model.upgradeKitsOwned = model.upgradeKitsNecessary = -1;
        return model;
    }
    model.upgradeKitsOwned = gameContext.privateProfile->userWallet.GetCurrencyAmount(kitId);
    model.upgradeKitsNecessary = kits;
    const auto currency = database.Currencies().Get(kitId);
    model.upgradeKitName = currency ? currency->Title() : "";
    // A tune-up without a kit asset has no kit to draw: an empty name and no sprite.
    if (const auto kit = std::dynamic_pointer_cast<UpgradeKitData>(currency))
        model.upgradeKitViewModel = database.GetUpgradeKitConfig(*kit);
    return model;
}

// The increment is a difference of whole powers: 540 now and 565 after the step give 540 and 25.
ModulePowerContainerViewModel GetPowerModel(const CarPartsData& parts, const CarItem& car,
                                            CarPartIdentifier part, State state) {
    const int power = parts.GetPower(part, car.CurrentAttributes());
    return {state, power, parts.GetPower(part, car.SimulateAttributesAfterNextUpgrade(part)) - power};
}

/// `partName` as the screen shows it.
ModuleTipsContainerViewModel GetTipsModel(const GameContext& gameContext, const CarItem& car,
                                          CarPartIdentifier part, State state, const std::string& partName) {
    const CarPartsData& parts = gameContext.configDatabase->GetCarPartsData();
    return {
        .state = state,
        .moduleMaxedOutLbl = LocalizedText("module_upgrade.module_maxed_out_label"),
        .moduleMaxedOutTip = LocalizedText("module_upgrade.module_maxed_out_tip", partName),
        .maxedTuneLevelLbl = LocalizedText("module_upgrade.maxed_tune_level_label"),
        .maxedTuneLevelTip = LocalizedText("module_upgrade.maxed_tune_level_tip"),
        .getMoreBlueprintsTip = LocalizedText("module_upgrade.get_more_blueprints_tip"),
        .moduleInfoTip =
            LocalizedText("module_upgrade.module_info_tip", LocalizedText(parts.GetAttributeKey(part))),
        .blueprintModel = GetBlueprintModel(gameContext, car),
    };
}

ModuleSublevelIndicatorViewModel GetSubLevelModel(const CarPartsData& parts, const CarItem& car,
                                                  CarPartIdentifier part, State state) {
    // The same power as the module's tab and the power row: of the whole car, with this module's next and
    // last level in place of its own.
    const bool maxed = state == State::MaxedOut;
    const CarParams& current = car.CurrentAttributes();
    const CarParams next = maxed ? current : car.SimulateAttributesAfterNextUpgrade(part);
    // A working set of levels for the "best" end of the scale: the other parts stay as they are,
    // and this one goes to its highest level.
    PartLevels top = car.GetPartsAbsoluteLevel();
    // The level is replaced only where the part already has an entry, so none is added to the set.
    if (top.contains(part)) top[part] = car.GetMaxAbsoluteLevel(part);
    // A maxed part is already at its top, so the current attributes serve and nothing is computed.
    const CarParams max = maxed ? current : car.Data()->ComputeCarParams(top);
    const StatsModel stats = parts.GetStatsModel(part, current, next, max);
    return {state, car.GetCurrentSubLevel(part), stats.value, stats.nextValue - stats.value};
}

CarSimplifiedInfoViewModel GetCarSimplifiedInfo(const GameContext& gameContext, const CarItem& car) {
    const CarData& data = *car.Data();
    return {data.Title(), car.GetCurrentLevel(Master),
            gameContext.configDatabase->GetCarCategory().GetCategoryIcon(data.config->category)};
}

}  // namespace

// The order of the tests matters: a maxed part has no next step, and the car's level counts only
// once the sublevels are full. If the next step is for level 5, a car at level 4 gives
// TuneUpLimited and a car at level 5 gives LevelUp.
ModuleUpgradeViewState ModuleUpgradeViewModel::GetViewState(const CarItem& car, CarPartIdentifier part) {
    if (car.IsPartMaxed(part)) return State::MaxedOut;
    if (!car.IsPartSubLevelMaxed(part)) return State::TuneUp;
    const auto next = car.GetNextPartUpgrade(part);
    // The null test guards the read of `level`; without a next step the result is LevelUp.
    return next && car.GetCurrentLevel(Master) < next->level ? State::TuneUpLimited : State::LevelUp;
}

ModuleUpgradeViewModel ModuleUpgradeViewModel::For(const GameContext& gameContext, const CarItem& car,
                                                   CarPartIdentifier part) {
    const CarPartsData& parts = gameContext.configDatabase->GetCarPartsData();
    // Worked out once and shared, so no two sections can disagree on the state.
    const State state = GetViewState(car, part);
    const std::string partName = LocalizedText(parts.GetPartKey(part));
    return {.state = state,
            .moduleName = partName,
            .moduleLevel = car.GetCurrentLevel(part),
            .moduleSubLevel = car.GetCurrentSubLevel(part),
            .moduleSprite = parts.GetPartIconSprite(part),
            .carSimplifiedInfoModel = GetCarSimplifiedInfo(gameContext, car),
            .subLevelModel = GetSubLevelModel(parts, car, part, state),
            .powerModel = GetPowerModel(parts, car, part, state),
            .tipsModel = GetTipsModel(gameContext, car, part, state, partName),
            .actionButtonsModel = GetActionButtonsModel(gameContext, car, part, state)};
}

}  // namespace velkor
