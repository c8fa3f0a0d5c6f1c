#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "data/cars/car_part_identifier.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "progression/ftue/ftue_step.h"

namespace velkor {

class CarItem;
struct CarUpgradeStateParam;
struct ModuleUpgradeStateParam;

/// After the first race: leads from home through the garage to a module that the player can afford, and
/// through its upgrades to the stage-up level; then points at the way back to the lobby.
class StageUpStep final : public AFTUEStep, public IFTUENavigationStep {
public:
    static constexpr std::string_view key_stage_up_home_msg_1 = "ftue.stage_up.home.msg.1";
    static constexpr std::string_view key_stage_up_home_continue_1 = "ftue.stage_up.home.continue.1";
    static constexpr std::string_view key_stage_up_cars_msg_1 = "ftue.stage_up.car_upgrade.msg.1";
    static constexpr std::string_view key_stage_up_cars_msg_2 = "ftue.stage_up.car_upgrade.msg.2";
    static constexpr std::string_view key_stage_up_cars_continue_2 = "ftue.stage_up.car_upgrade.continue.2";
    static constexpr std::string_view key_stage_up_modules_msg_1 = "ftue.stage_up.module_upgrade.msg.1";
    static constexpr std::string_view key_stage_up_modules_continue_1 =
        "ftue.stage_up.module_upgrade.continue.1";
    /// The same when one upgrade is left: the hint counts down as the player upgrades.
    static constexpr std::string_view key_stage_up_modules_continue_1_once =
        "ftue.stage_up.module_upgrade.continue.1_once";
    static constexpr std::string_view key_stage_up_modules_msg_2 = "ftue.stage_up.module_upgrade.msg.2";
    /// The same, saying what the step has just paid: coins that arrive unannounced are a puzzle.
    static constexpr std::string_view key_stage_up_modules_msg_2_paid =
        "ftue.stage_up.module_upgrade.msg.2_paid";
    static constexpr std::string_view key_stage_up_modules_continue_2 =
        "ftue.stage_up.module_upgrade.continue.2";

    explicit StageUpStep(const AFTUEStepDependencies& dependencies);

    std::string Key() const override { return "StageUpStep"; }
    void RegisterEvents() override;
    void UnregisterEvents() override { _moduleUpgraded = {}; }
    void Dispose() override;
    bool Ready(IGameState& state, const StateParam& param) override;
    void Execute(IGameState& state, const StateParam& param) override;

    /// The module part of the car, in the order of the parts, whose upgrades up to the stage-up level the
    /// wallet can pay all at once; none when no part fits.
    std::optional<CarPartIdentifier> GetUpgradableModule(const CarItem& car) const;

    /// The absolute level that a module is led to: the last sub-level of its first level.
    const int MinimumStageUpAbsoluteLevel;

private:
    void OnModuleUpgrade();
    void SetupHome(IGameState& state);
    void SetupCars(IGameState& state);
    Task<> SetupCarUpgrade(IGameState& state, std::shared_ptr<CarUpgradeStateParam> param);
    Task<> SetupModuleUpgrade(IGameState& state, std::shared_ptr<ModuleUpgradeStateParam> param);
    void SetupModuleUpgradeAfterCompletion(IGameState& state, CarPartIdentifier part);
    /// The module screen's hint: the upgrades still to do from `level` to the stage-up level.
    std::string UpgradesLeftHint(int level) const;

    std::function<void()> OnModuleUpgradedDelegate;
    Subscription _moduleUpgraded;
};

}  // namespace velkor
