#pragma once

#include <string>

#include "data/cars/car_part_identifier.h"
#include "data/cars/car_upgrade_kit_config.h"

namespace velkor {

class CarItem;
class GameContext;

/// A step within a level is a tune-up; the step to the next level waits for the car's own level.
enum class ModuleUpgradeViewState { TuneUp, TuneUpLimited, LevelUp, MaxedOut };

struct CarSimplifiedInfoViewModel {
    std::string carName;
    int level = 0;  ///< the car's, counted from 0
    std::string classSprite;
};

struct ModuleSublevelIndicatorViewModel {
    ModuleUpgradeViewState state = ModuleUpgradeViewState::TuneUp;
    int subLevel = 0;
    float moduleCurrentUIStats = 0.0f;
    float moduleIncrementUIStats = 0.0f;
};

struct ModulePowerContainerViewModel {
    ModuleUpgradeViewState state = ModuleUpgradeViewState::TuneUp;
    int powerValue = 0;
    int powerIncrement = 0;
};

struct ModuleBlueprintContatinerTipViewModel {
    int carLevel = 0;  ///< counted from 0
    int owned = 0;
    int necessary = 0;
};

/// Texts already localized.
struct ModuleTipsContainerViewModel {
    ModuleUpgradeViewState state = ModuleUpgradeViewState::TuneUp;
    std::string moduleMaxedOutLbl, moduleMaxedOutTip, maxedTuneLevelLbl, maxedTuneLevelTip,
        getMoreBlueprintsTip, moduleInfoTip;
    ModuleBlueprintContatinerTipViewModel blueprintModel;
};

struct ModuleActionButtonsViewModel {
    ModuleUpgradeViewState state = ModuleUpgradeViewState::TuneUp;
    std::string upgradeKitName;
    int upgradeKitsOwned = 0;  ///< -1 with `upgradeKitsNecessary` when the step takes no kit
    int upgradeKitsNecessary = 0;
    CarUpgradeKitViewModel upgradeKitViewModel;
    CarPartIdentifier part = CarPartIdentifier::engine;
    int currencyCost = -1;  ///< soft price of the next step; -1 when there is none

    /// The press would send the player for kits instead of buying the step.
    bool ShortOfKits() const { return upgradeKitsOwned < upgradeKitsNecessary; }
};

struct ModuleUpgradeViewModel {
    ModuleUpgradeViewState state = ModuleUpgradeViewState::TuneUp;
    std::string moduleName;
    int moduleLevel = 0;
    int moduleSubLevel = 0;
    std::string moduleSprite;
    CarSimplifiedInfoViewModel carSimplifiedInfoModel;
    ModuleSublevelIndicatorViewModel subLevelModel;
    ModulePowerContainerViewModel powerModel;
    ModuleTipsContainerViewModel tipsModel;
    ModuleActionButtonsViewModel actionButtonsModel;

    /// What the screen shows of one module of an owned car.
    static ModuleUpgradeViewModel For(const GameContext& gameContext, const CarItem& car,
                                      CarPartIdentifier part);
    static ModuleUpgradeViewState GetViewState(const CarItem& car, CarPartIdentifier part);
};

}  // namespace velkor
